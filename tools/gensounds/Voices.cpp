/*
 * Builds clips sample by sample: the index becomes a time, the time sets the gain and often the
 * pitch or cutoff, and an oscillator or filter local to the call supplies the wave. Noise is the
 * exception to that isolation: it draws from the shared random generator, so the order and number
 * of draws shape the result.
 */
#include "tools/gensounds/Voices.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Random.h"
#include "tools/gensounds/Envelope.h"
#include "tools/gensounds/Oscillator.h"
#include "tools/gensounds/StateVariableFilter.h"

namespace gridblast::tools {
namespace {

// Voices are cut to their length; a short fade keeps a cut that is still sounding from clicking.
constexpr float kTail = 0.006f;

}  // namespace

float Voices::Noise() {
  return rt::Random::Range(-1.0f, 1.0f);
}

Sound Voices::Thump(float seconds, float startHz, float endHz, float sweep, float decay) {
  Sound s(seconds);
  Oscillator osc;
  for (int i = 0; i < s.Length(); ++i) {
    float t = Sound::TimeOf(i);
    s[i] = osc.Sine(Envelope::Glide(t, startHz, endHz, sweep)) * Envelope::AttackDecay(t, 0.001f, decay);
  }
  s.FadeEdges(0.0f, kTail);
  return s;
}

Sound Voices::NoiseBurst(float seconds, Pass pass, float fromHz, float toHz, float sweep, float q,
                         float decay) {
  Sound s(seconds);
  StateVariableFilter filter;
  for (int i = 0; i < s.Length(); ++i) {
    float t = Sound::TimeOf(i);
    // Takes one draw per sample, so changing a burst's length also changes the noise that later
    // voices in the same recipe receive.
    auto out = filter.Process(Noise(), Envelope::Glide(t, fromHz, toHz, sweep), q);
    float v = pass == Pass::Low ? out.low : pass == Pass::Band ? out.band : out.high;
    s[i] = v * Envelope::AttackDecay(t, 0.0015f, decay);
  }
  s.FadeEdges(0.0f, kTail);
  return s;
}

Sound Voices::Bell(float hz, float seconds, float decay) {
  struct Partial {
    float ratio;
    float gain;
    float decayScale;
  };
  // Slightly stretched partials give the glassy, friendly ring of a toy glockenspiel.
  static constexpr Partial partials[] = {
      {1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.6f}, {3.01f, 0.12f, 0.4f}, {4.2f, 0.06f, 0.25f}};
  Sound s(seconds);
  for (const Partial& p : partials) {
    // At 44.1 kHz the limit is 19845 Hz: a 5000 Hz bell keeps its partial at 15050 Hz and drops
    // the one at 21000 Hz.
    if (hz * p.ratio > 0.45f * kSampleRate) continue;  // would alias
    Oscillator osc;
    for (int i = 0; i < s.Length(); ++i) {
      float t = Sound::TimeOf(i);
      // The partials add up in the same clip. Their gains total 1.53, so the sum can pass 1 until
      // the clip is levelled.
      s[i] += osc.Sine(hz * p.ratio) * p.gain * Envelope::AttackDecay(t, 0.002f, decay * p.decayScale);
    }
  }
  s.FadeEdges(0.0f, kTail);
  return s;
}

Sound Voices::Note(float fromHz, float toHz, float seconds, int harmonics, float release) {
  Sound s(seconds);
  Oscillator osc;
  // The release takes the end of the clip: 0.2 s with a 0.02 s release holds until 0.18 s. A
  // release longer than the clip gives a hold of zero, not a negative one.
  float hold = std::max(0.0f, seconds - release);
  for (int i = 0; i < s.Length(); ++i) {
    float t = Sound::TimeOf(i);
    s[i] = osc.Square(Envelope::Bend(t, fromHz, toHz, seconds), harmonics) *
           Envelope::Gate(t, 0.003f, hold, release);
  }
  return s;
}

Sound Voices::Pluck(float hz, float seconds, int harmonics, float decay) {
  Sound s(seconds);
  Oscillator osc;
  for (int i = 0; i < s.Length(); ++i) {
    float t = Sound::TimeOf(i);
    s[i] = osc.Square(hz, harmonics) * Envelope::AttackDecay(t, 0.002f, decay);
  }
  s.FadeEdges(0.0f, kTail);
  return s;
}

float Voices::Midi(int note) {
  // Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
  return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

Sound Voices::Sweep(float fromHz, float toHz, float seconds) {
  Sound s(seconds);
  Oscillator osc;
  for (int i = 0; i < s.Length(); ++i) {
    float t = Sound::TimeOf(i);
    // Half a sine wave: silent at both ends and full in the middle, so the clip needs no edge
    // fade.
    float swell = std::sin(3.14159265f * std::clamp(t / seconds, 0.0f, 1.0f));
    s[i] = osc.Sine(Envelope::Bend(t, fromHz, toHz, seconds)) * swell;
  }
  return s;
}

}  // namespace gridblast::tools

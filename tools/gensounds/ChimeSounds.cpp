#include "tools/gensounds/ChimeSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/core/Random.h"
#include "tools/gensounds/Envelope.h"
#include "tools/gensounds/Oscillator.h"
#include "tools/gensounds/StateVariableFilter.h"
#include "tools/gensounds/Voices.h"

namespace gridblast::tools {
namespace {

using Pass = Voices::Pass;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A held lead note whose vibrato fades in after `vibratoDelay`, and whose pitch may sag towards `endHz`.
Sound HeldNote(float hz, float endHz, float seconds, int harmonics, float vibratoDepth, float vibratoDelay,
               float release) {
  Sound s(seconds);
  Oscillator osc;
  for (int i = 0; i < s.Length(); ++i) {
    float t = Sound::TimeOf(i);
    float depth = vibratoDepth * std::clamp((t - vibratoDelay) / 0.15f, 0.0f, 1.0f);
    float pitch = Envelope::Bend(t, hz, endHz, seconds) * (1.0f + depth * std::sin(kTwoPi * 5.5f * t));
    s[i] = osc.Square(pitch, harmonics) * Envelope::Gate(t, 0.004f, seconds - release, release);
  }
  return s;
}

// A brassy note: the lowpass opens with the attack and closes as the note fades, like a muted horn.
Sound WahNote(float hz, float endHz, float seconds, float vibratoDepth) {
  Sound dry = HeldNote(hz, endHz, seconds, 9, vibratoDepth, 0.1f, seconds * 0.35f);
  StateVariableFilter filter;
  for (int i = 0; i < dry.Length(); ++i) {
    float t = Sound::TimeOf(i);
    float open = Envelope::AttackDecay(t, 0.03f, seconds * 0.6f);
    dry[i] = filter.Process(dry[i], 350.0f + 2200.0f * open, 1.4f).low;
  }
  return dry;
}

Sound Triangle(float hz, float seconds, float release) {
  Sound s(seconds);
  Oscillator osc;
  for (int i = 0; i < s.Length(); ++i) {
    float t = Sound::TimeOf(i);
    s[i] = osc.Triangle(hz) * Envelope::Gate(t, 0.005f, seconds - release, release);
  }
  return s;
}

}  // namespace

Sound ChimeSounds::Coin() {
  Sound s(0.4f);
  float b5 = Voices::Midi(83);
  float e6 = Voices::Midi(88);
  s.Mix(Voices::Note(b5, b5, 0.075f, 3, 0.006f), 0.0f, 0.7f);
  s.Mix(Voices::Bell(b5, 0.075f, 0.05f), 0.0f, 0.3f);
  s.Mix(Voices::Pluck(e6, 0.33f, 3, 0.11f), 0.07f, 0.7f);
  s.Mix(Voices::Bell(e6, 0.33f, 0.14f), 0.07f, 0.45f);
  s.Mix(Voices::Bell(e6 * 2.0f, 0.2f, 0.05f), 0.07f, 0.12f);
  return s;
}

Sound ChimeSounds::Heal() {
  Sound s(0.65f);
  const int arpeggio[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) {
    float at = 0.07f * i;
    s.Mix(Voices::Bell(Voices::Midi(arpeggio[i]), 0.65f - at, 0.15f), at, 0.75f + 0.05f * i);
  }
  // A soft rising shimmer with a fast tremolo underneath the bells.
  Sound shimmer = Voices::Sweep(650.0f, 2100.0f, 0.55f);
  for (int i = 0; i < shimmer.Length(); ++i)
    shimmer[i] *= 0.6f + 0.4f * std::sin(kTwoPi * 32.0f * Sound::TimeOf(i));
  s.Mix(shimmer, 0.0f, 0.18f);
  for (int i = 0; i < 12; ++i) {
    float at = rt::Random::Range(0.05f, 0.5f);
    float hz = rt::Random::Range(3000.0f, 6000.0f);
    float gain = rt::Random::Range(0.08f, 0.22f);
    s.Mix(Voices::Bell(hz, 0.08f, 0.018f), at, gain);
  }
  return s;
}

Sound ChimeSounds::Upgrade() {
  Sound s(0.65f);
  // "Ka": the register's metallic snap...
  s.Mix(Voices::NoiseBurst(0.06f, Pass::High, 6000.0f, 6000.0f, 1.0f, 0.7f, 0.02f), 0.0f, 0.35f);
  s.Mix(Voices::Bell(Voices::Midi(79), 0.12f, 0.05f), 0.0f, 0.6f);
  s.Mix(Voices::Pluck(Voices::Midi(79), 0.1f, 3, 0.04f), 0.0f, 0.35f);
  // ...then "ching": a bright C major chord that rings out.
  for (int note : {84, 88, 91}) {
    s.Mix(Voices::Bell(Voices::Midi(note), 0.55f, 0.2f), 0.09f, 0.5f);
    s.Mix(Voices::Pluck(Voices::Midi(note), 0.4f, 3, 0.09f), 0.09f, 0.22f);
  }
  s.Mix(Voices::Bell(Voices::Midi(96), 0.4f, 0.1f), 0.12f, 0.25f);
  return s;
}

Sound ChimeSounds::ButtonClick() {
  Sound s(0.06f);
  s.Mix(Voices::Bell(1400.0f, 0.06f, 0.01f), 0.0f, 0.6f);
  s.Mix(Voices::Thump(0.06f, 700.0f, 350.0f, 0.008f, 0.01f), 0.0f, 0.6f);
  s.Mix(Voices::NoiseBurst(0.01f, Pass::High, 5000.0f, 5000.0f, 1.0f, 0.7f, 0.002f), 0.0f, 0.3f);
  return s;
}

Sound ChimeSounds::Win() {
  Sound s(1.4f);
  // Pick-up: G4 C5 E5 G5, short and bouncy.
  const int pickup[] = {67, 72, 76, 79};
  for (int i = 0; i < 4; ++i) {
    float hz = Voices::Midi(pickup[i]);
    s.Mix(Voices::Note(hz, hz, 0.085f, 5, 0.02f), 0.1f * i, 0.55f);
    s.Mix(Voices::Bell(hz, 0.2f, 0.06f), 0.1f * i, 0.25f);
  }
  // The landing: a held C6 with vibrato over an E5 + G5 pad and a C3 bass.
  const float land = 0.42f;
  s.Mix(HeldNote(Voices::Midi(84), Voices::Midi(84), 0.95f, 5, 0.008f, 0.2f, 0.3f), land, 0.55f);
  s.Mix(Triangle(Voices::Midi(76), 0.9f, 0.3f), land, 0.3f);
  s.Mix(Triangle(Voices::Midi(79), 0.9f, 0.3f), land, 0.3f);
  s.Mix(Triangle(Voices::Midi(48), 0.09f, 0.03f), 0.0f, 0.45f);
  s.Mix(Triangle(Voices::Midi(48), 0.9f, 0.35f), land, 0.5f);
  s.Mix(Voices::Bell(Voices::Midi(96), 0.8f, 0.25f), land, 0.3f);
  s.Mix(Voices::Bell(Voices::Midi(100), 0.6f, 0.15f), land + 0.06f, 0.15f);
  return s;
}

Sound ChimeSounds::Lose() {
  Sound s(1.15f);
  // Three falling semitones and a long sagging last note: the friendly "aww" of a missed round.
  const int fall[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) {
    float hz = Voices::Midi(fall[i]);
    s.Mix(WahNote(hz, hz, 0.19f, 0.0f), 0.2f * i, 0.8f);
  }
  s.Mix(WahNote(Voices::Midi(64), Voices::Midi(64) * 0.93f, 0.55f, 0.02f), 0.6f, 0.9f);
  s.Mix(Triangle(Voices::Midi(40), 0.55f, 0.3f), 0.6f, 0.35f);
  return s;
}

}  // namespace gridblast::tools

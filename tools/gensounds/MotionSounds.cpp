#include "tools/gensounds/MotionSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/gensounds/Envelope.h"
#include "tools/gensounds/Oscillator.h"
#include "tools/gensounds/StateVariableFilter.h"
#include "tools/gensounds/Voices.h"

namespace gridblast::tools {
namespace {

using Pass = Voices::Pass;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// One soft step: a dull pad of filtered noise, a low heel thud and a faint scuff.
Sound Step(float brightness, float pitch) {
  Sound s(0.16f);
  s.Mix(Voices::NoiseBurst(0.16f, Pass::Low, 1500.0f * brightness, 450.0f, 0.03f, 0.7f, 0.035f), 0.0f, 1.0f);
  s.Mix(Voices::Thump(0.12f, 120.0f * pitch, 70.0f * pitch, 0.02f, 0.03f), 0.0f, 0.6f);
  s.Mix(Voices::NoiseBurst(0.05f, Pass::Band, 3200.0f * brightness, 2500.0f, 0.02f, 1.0f, 0.012f), 0.012f,
        0.18f);
  return s;
}

}  // namespace

Sound MotionSounds::FootstepsLoop() {
  // Steps wrap around the end, so the loop has no seam however it is cut.
  Sound loop(0.5f);
  loop.MixWrapped(Step(1.0f, 1.0f), 0.02f, 1.0f);
  loop.MixWrapped(Step(0.85f, 0.92f), 0.27f, 0.9f);
  return loop;
}

Sound MotionSounds::Portal() {
  Sound s(0.7f);
  // The whoosh: a resonant band of noise sweeping up and back down as it swells.
  StateVariableFilter filter;
  for (int i = 0; i < s.Length(); ++i) {
    float t = Sound::TimeOf(i);
    float x = t / s.Seconds();
    float swell = std::pow(std::sin(std::numbers::pi_v<float> * x), 1.5f);
    float cutoff = 350.0f + 2600.0f * std::sin(std::numbers::pi_v<float> * std::min(1.0f, x * 1.25f));
    s[i] = filter.Process(Voices::Noise(), cutoff, 2.2f).band * swell;
  }
  // A magical shimmer rising over it: two slightly detuned sines for a chorus.
  Sound sparkle = Voices::Sweep(320.0f, 1300.0f, 0.65f);
  Sound sparkle2 = Voices::Sweep(326.0f, 1318.0f, 0.65f);
  for (int i = 0; i < sparkle.Length(); ++i) {
    float tremolo = 0.65f + 0.35f * std::sin(kTwoPi * 18.0f * Sound::TimeOf(i));
    sparkle[i] = (sparkle[i] + sparkle2[i]) * tremolo;
  }
  s.Mix(sparkle, 0.03f, 0.22f);
  return s;
}

Sound MotionSounds::Catapult() {
  Sound s(0.55f);
  // The latch letting go...
  s.Mix(Voices::Thump(0.1f, 260.0f, 120.0f, 0.015f, 0.025f), 0.0f, 0.7f);
  s.Mix(Voices::NoiseBurst(0.03f, Pass::High, 3500.0f, 3500.0f, 1.0f, 0.7f, 0.005f), 0.0f, 0.3f);
  // ...and the spring: a rising tone with a fast, dying wobble.
  Sound boing(0.52f);
  Oscillator body;
  Oscillator edge;
  for (int i = 0; i < boing.Length(); ++i) {
    float t = Sound::TimeOf(i);
    float wobble = 1.0f + 0.3f * std::exp(-t / 0.16f) * std::sin(kTwoPi * 13.0f * t);
    float hz = 150.0f * (1.0f + 1.6f * t) * wobble;
    float amp = Envelope::AttackDecay(t, 0.006f, 0.18f);
    boing[i] = (body.Sine(hz) + 0.3f * edge.Square(hz * 2.0f, 3)) * amp;
  }
  boing.FadeEdges(0.0f, 0.03f);
  s.Mix(boing, 0.005f, 0.9f);
  return s;
}

Sound MotionSounds::EnemyAlert() {
  Sound s(0.32f);
  // Two quick rising blips: "huh?!"
  s.Mix(Voices::Note(700.0f, 1000.0f, 0.07f, 5, 0.015f), 0.0f, 0.6f);
  s.Mix(Voices::Note(1000.0f, 1450.0f, 0.14f, 5, 0.06f), 0.09f, 0.65f);
  s.Mix(Voices::Bell(1450.0f, 0.2f, 0.06f), 0.1f, 0.2f);
  return s;
}

}  // namespace gridblast::tools

#include "tools/gensounds/ImpactSounds.h"

#include <cmath>

#include "runtime/core/Random.h"
#include "tools/gensounds/Envelope.h"
#include "tools/gensounds/Oscillator.h"
#include "tools/gensounds/StateVariableFilter.h"
#include "tools/gensounds/Voices.h"

namespace gridblast::tools {
namespace {

using Pass = Voices::Pass;

// Sparse bright pops over the first part of a blast: the debris that makes it read as "boom", not "hiss".
Sound Crackle(float seconds, int pops, float spread) {
  Sound s(seconds);
  for (int i = 0; i < pops; ++i) {
    float at = spread * std::pow(rt::Random::Value(), 1.6f);
    float hz = rt::Random::Range(1800.0f, 5000.0f);
    float gain = rt::Random::Range(0.3f, 1.0f) * (1.0f - at / (spread * 1.2f));
    s.Mix(Voices::NoiseBurst(0.03f, Pass::Band, hz, hz, 1.0f, 3.0f, 0.004f), at, gain);
  }
  return s;
}

Sound Blast(float seconds, float boomFrom, float boomTo, float boomDecay, float noiseFrom, float noiseDecay,
            int pops) {
  Sound s(seconds);
  Sound boom = Voices::Thump(seconds, boomFrom, boomTo, 0.06f, boomDecay);
  boom.Saturate(1.8f);
  s.Mix(boom, 0.0f, 0.7f);
  // A mid-range punch on top, so the blast still lands on small phone speakers with no bass.
  s.Mix(Voices::Thump(0.2f, boomFrom * 3.5f, boomFrom, 0.02f, 0.045f), 0.0f, 0.6f);
  // The roar: noise whose lowpass falls from a bright crack to a dull rumble, with a longer soft tail.
  Sound roar(seconds);
  StateVariableFilter filter;
  for (int i = 0; i < roar.Length(); ++i) {
    float t = Sound::TimeOf(i);
    float cutoff = Envelope::Glide(t, noiseFrom, 500.0f, noiseDecay * 1.2f);
    float amp =
        Envelope::AttackDecay(t, 0.002f, noiseDecay) * 0.85f + 0.15f * std::exp(-t / (seconds * 0.3f));
    roar[i] = filter.Process(Voices::Noise(), cutoff, 0.8f).low * amp;
  }
  s.Mix(roar, 0.0f, 1.6f);
  s.Mix(Crackle(seconds, pops, seconds * 0.45f), 0.0f, 0.35f);
  s.Mix(Voices::NoiseBurst(0.05f, Pass::High, 3000.0f, 3000.0f, 1.0f, 0.7f, 0.008f), 0.0f, 0.6f);
  s.Saturate(1.2f);
  return s;
}

}  // namespace

Sound ImpactSounds::BombPlace() {
  Sound s(0.22f);
  s.Mix(Voices::Thump(0.22f, 300.0f, 95.0f, 0.025f, 0.055f), 0.0f, 1.0f);
  s.Mix(Voices::NoiseBurst(0.1f, Pass::Low, 2600.0f, 500.0f, 0.02f, 0.7f, 0.018f), 0.0f, 0.45f);
  // A light metallic tick as the bomb settles.
  s.Mix(Voices::Bell(1900.0f, 0.06f, 0.012f), 0.004f, 0.12f);
  return s;
}

Sound ImpactSounds::Explosion() {
  return Blast(0.75f, 120.0f, 38.0f, 0.19f, 7000.0f, 0.12f, 36);
}

Sound ImpactSounds::ExplosionSmall() {
  return Blast(0.45f, 170.0f, 55.0f, 0.1f, 9000.0f, 0.07f, 18);
}

Sound ImpactSounds::Hit(int variant) {
  struct Shape {
    float thumpFrom, thumpTo, thumpDecay, bandHz, bandDecay, second;
  };
  // Three punches of different weight; the second has a quick double transient like a slap.
  static constexpr Shape shapes[] = {{230.0f, 85.0f, 0.05f, 1800.0f, 0.028f, 0.0f},
                                     {180.0f, 65.0f, 0.065f, 1200.0f, 0.03f, 0.011f},
                                     {280.0f, 110.0f, 0.04f, 2700.0f, 0.022f, 0.0f}};
  const Shape& shape = shapes[(variant - 1) % 3];
  Sound s(0.2f);
  s.Mix(Voices::Thump(0.2f, shape.thumpFrom, shape.thumpTo, 0.02f, shape.thumpDecay), 0.0f, 1.0f);
  s.Mix(
      Voices::NoiseBurst(0.12f, Pass::Band, shape.bandHz, shape.bandHz * 0.6f, 0.04f, 1.3f, shape.bandDecay),
      0.0f, 1.4f);
  s.Mix(Voices::NoiseBurst(0.03f, Pass::High, 4500.0f, 4500.0f, 1.0f, 0.7f, 0.005f), 0.0f, 0.4f);
  if (shape.second > 0.0f) {
    s.Mix(Voices::NoiseBurst(0.08f, Pass::Band, shape.bandHz * 1.3f, shape.bandHz, 0.03f, 1.3f, 0.02f),
          shape.second, 0.8f);
  }
  s.Saturate(1.8f);
  return s;
}

Sound ImpactSounds::PlayerHurt() {
  Sound s(0.38f);
  // A falling "bwow" with a fast wobble: clearly "ouch", never harsh.
  Sound voice(0.34f);
  Oscillator osc;
  for (int i = 0; i < voice.Length(); ++i) {
    float t = Sound::TimeOf(i);
    float hz =
        Envelope::Bend(t, 620.0f, 260.0f, 0.3f) * (1.0f + 0.04f * std::sin(2.0f * 3.14159265f * 28.0f * t));
    voice[i] = osc.Square(hz, 5) * Envelope::Gate(t, 0.004f, 0.08f, 0.26f);
  }
  s.Mix(voice, 0.0f, 0.55f);
  s.Mix(Voices::Thump(0.2f, 240.0f, 90.0f, 0.02f, 0.05f), 0.0f, 0.8f);
  s.Mix(Voices::NoiseBurst(0.1f, Pass::Band, 1500.0f, 900.0f, 0.03f, 1.2f, 0.025f), 0.0f, 0.9f);
  s.Saturate(1.4f);
  return s;
}

Sound ImpactSounds::BoxBreak() {
  Sound s(0.4f);
  s.Mix(Voices::Thump(0.25f, 190.0f, 115.0f, 0.02f, 0.045f), 0.0f, 0.8f);
  // The hollow body of the crate rings briefly at a few woody resonances.
  for (float hz : {410.0f, 690.0f, 1130.0f}) {
    s.Mix(Voices::NoiseBurst(0.15f, Pass::Band, hz, hz, 1.0f, 9.0f, 0.035f), 0.0f, 1.2f);
  }
  // Cracks: a quick cluster of sharp resonant snaps.
  float at = 0.0f;
  for (int i = 0; i < 7; ++i) {
    float hz = rt::Random::Range(700.0f, 2400.0f);
    float decay = rt::Random::Range(0.006f, 0.018f);
    s.Mix(Voices::NoiseBurst(0.08f, Pass::Band, hz, hz * 0.8f, 0.05f, 4.0f, decay), at,
          1.6f * (1.0f - i * 0.1f));
    at += rt::Random::Range(0.006f, 0.028f);
  }
  // Splinters settling afterwards.
  for (int i = 0; i < 9; ++i) {
    float when = rt::Random::Range(0.05f, 0.28f);
    float hz = rt::Random::Range(3000.0f, 6500.0f);
    float gain = rt::Random::Range(0.2f, 0.5f);
    s.Mix(Voices::NoiseBurst(0.02f, Pass::Band, hz, hz, 1.0f, 3.0f, 0.003f), when, gain);
  }
  s.Saturate(1.5f);
  return s;
}

Sound ImpactSounds::EnemyDeath() {
  Sound s(0.6f);
  // A low groan that sags and rattles out: heard as a creature going down, not as a box or the player.
  Sound groan(0.55f);
  Oscillator osc;
  for (int i = 0; i < groan.Length(); ++i) {
    float t = Sound::TimeOf(i);
    float hz =
        Envelope::Bend(t, 190.0f, 70.0f, 0.5f) * (1.0f + 0.08f * std::sin(2.0f * 3.14159265f * 17.0f * t));
    groan[i] = osc.Square(hz, 4) * Envelope::Gate(t, 0.02f, 0.15f, 0.5f);
  }
  s.Mix(groan, 0.0f, 0.5f);
  s.Mix(Voices::Thump(0.3f, 150.0f, 55.0f, 0.02f, 0.08f), 0.0f, 0.9f);
  // A wet collapse: a short band of low noise right after the blow.
  s.Mix(Voices::NoiseBurst(0.22f, Pass::Band, 600.0f, 250.0f, 0.02f, 1.5f, 0.06f), 0.03f, 0.8f);
  s.Saturate(1.6f);
  return s;
}

}  // namespace gridblast::tools

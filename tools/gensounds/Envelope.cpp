/*
 * Evaluates amplitude and frequency curves as stateless functions of time, so callers may sample
 * them in any order.
 */
#include "tools/gensounds/Envelope.h"

#include <algorithm>
#include <cmath>

namespace gridblast::tools {

float Envelope::AttackDecay(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// `hold` is measured from t = 0, not from the attack's end: hold 0.08 and release 0.26 reach zero
// at 0.34 s.
float Envelope::Gate(float t, float attack, float hold, float release) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  if (t < hold) return 1.0f;
  return std::max(0.0f, 1.0f - (t - hold) / release);
}

float Envelope::Glide(float t, float from, float to, float tau) {
  return to + (from - to) * std::exp(-t / tau);
}

float Envelope::Bend(float t, float from, float to, float seconds) {
  float x = std::clamp(t / seconds, 0.0f, 1.0f);
  return from * std::pow(to / from, x);
}

}  // namespace gridblast::tools

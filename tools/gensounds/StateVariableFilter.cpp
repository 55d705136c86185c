/*
 * Advances two integrator states, ic1 and ic2, by one sample per call and derives all three
 * outputs from them, so each signal needs its own instance, fed in sample order.
 */
#include "tools/gensounds/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/gensounds/Sound.h"

namespace gridblast::tools {

StateVariableFilter::Output StateVariableFilter::Process(float input, float cutoffHz, float q) {
  // Stays below half the sample rate, where the tangent would blow up.
  float fc = std::clamp(cutoffHz, 10.0f, 0.45f * kSampleRate);
  float g = std::tan(std::numbers::pi_v<float> * fc / kSampleRate);
  float k = 1.0f / std::max(q, 0.05f);
  float a1 = 1.0f / (1.0f + g * (g + k));
  float a2 = g * a1;
  float a3 = g * a2;
  float v3 = input - ic2;
  float v1 = a1 * ic1 + a2 * v3;
  float v2 = ic2 + a2 * ic1 + a3 * v3;
  ic1 = 2.0f * v1 - ic1;
  ic2 = 2.0f * v2 - ic2;
  return {v2, v1, input - k * v1 - v2};
}

}  // namespace gridblast::tools

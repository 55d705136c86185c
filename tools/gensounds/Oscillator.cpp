/*
 * Turns a running phase into sample values; the three waveforms share that phase, so switching
 * between them continues the same cycle.
 */
#include "tools/gensounds/Oscillator.h"

#include <cmath>
#include <numbers>

#include "tools/gensounds/Sound.h"

namespace gridblast::tools {

// Returns the phase from before the step, so the first sample reads phase 0.
double Oscillator::Advance(float hz) {
  double now = phase;
  phase += static_cast<double>(hz) / kSampleRate;
  phase -= std::floor(phase);
  return now;
}

float Oscillator::Sine(float hz) {
  return static_cast<float>(std::sin(2.0 * std::numbers::pi * Advance(hz)));
}

float Oscillator::Triangle(float hz) {
  double p = Advance(hz);
  return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

float Oscillator::Square(float hz, int harmonics) {
  double angle = 2.0 * std::numbers::pi * Advance(hz);
  double sum = 0.0;
  // k visits odd numbers only, so `harmonics` 4 sums just 1 and 3.
  for (int k = 1; k <= harmonics && k * hz < 0.45 * kSampleRate; k += 2) sum += std::sin(k * angle) / k;
  return static_cast<float>(sum * 4.0 / std::numbers::pi);
}

}  // namespace gridblast::tools

#pragma once

namespace gridblast::tools {

// A phase accumulator read out as different waveforms; each call advances one sample at the given
// frequency, so frequencies may change from sample to sample without clicks.
class Oscillator {
 public:
  float Sine(float hz);
  float Triangle(float hz);
  // A square built from its odd harmonics up to `harmonics` (and below Nyquist): few harmonics give a
  // soft, rounded tone, more give a buzzier chiptune edge, and none of them alias.
  float Square(float hz, int harmonics);

 private:
  double Advance(float hz);
  double phase = 0.0;  // in cycles, 0..1
};

}  // namespace gridblast::tools

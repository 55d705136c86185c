#pragma once

namespace gridblast::tools {

// A resonant two-pole filter (topology-preserving state-variable form) that stays stable while its
// cutoff sweeps every sample, which is what whooshes and pitched noise need.
class StateVariableFilter {
 public:
  struct Output {
    float low;
    float band;
    float high;
  };
  // `q` of about 0.7 is flat; higher values ring at the cutoff.
  Output Process(float input, float cutoffHz, float q);

 private:
  float ic1 = 0.0f;
  float ic2 = 0.0f;
};

}  // namespace gridblast::tools

#pragma once
#include <cstdint>

namespace rt {

// The one random generator of the whole game: a seed reproduces a run. The draws do not depend on the
// standard library's distributions, so a seed gives the same numbers on every platform.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  // A uniform integer in [min, max); when max <= min + 1 the result is min.
  static int Range(int min, int max);
  // A uniform float in [min, max].
  static float Range(float min, float max);
  // A uniform float in [0, 1].
  static float Value();
  static std::uint64_t NextBits();
};

}  // namespace rt

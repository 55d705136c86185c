#pragma once
#include <vector>

namespace rt {

// A curve of values over time through keys, each with a slope into it and a slope out of it: cubic
// Hermite between neighbouring keys, flat before the first key and after the last (the height curve of
// jumps and flights).
class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inSlope = 0;   // value per second, arriving at the key
    float outSlope = 0;  // value per second, leaving the key
  };

  Curve() = default;
  // Keys in increasing time.
  explicit Curve(std::vector<Key> keys) : keys_(std::move(keys)) {}

  // 0 without keys.
  float Evaluate(float time) const;

 private:
  std::vector<Key> keys_;
};

}  // namespace rt

/*
 * Finds the two keys around the time by linear search and blends their values and slopes.
 */
#include "runtime/core/Curve.h"

namespace rt {

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  std::size_t i = 1;
  while (keys_[i].time < time) ++i;
  const Key& a = keys_[i - 1];
  const Key& b = keys_[i];
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  // Slopes are per second, so span rescales them to s, which runs from 0 to 1.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outSlope +
         (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inSlope;
}

}  // namespace rt

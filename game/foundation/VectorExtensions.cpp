/*
 * Snaps positions to cell centres or to whole numbers, and picks the longer of two vectors.
 */
#include "game/foundation/VectorExtensions.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace gridblast {
namespace {

float RoundHalfEven(float x) {
  // The split is made in 64 bits so that only a true half counts as one.
  double whole = 0;
  double fraction = std::modf(static_cast<double>(x), &whole);
  bool wholeEven = std::fmod(whole, 2.0) == 0.0;
  if (x >= 0) {
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    if (fraction == 0.5) return static_cast<float>(wholeEven ? whole : whole + 1);
    return std::floor(x + 0.5f);
  }
  if (fraction == -0.5) return static_cast<float>(wholeEven ? whole : whole - 1);
  return std::ceil(x - 0.5f);
}

}  // namespace

rt::Vec3 VectorExtensions::GridRound(rt::Vec3 vec) {
  // floor, unlike a cast to int, keeps negative positions in their own cell: -0.2 becomes -0.5,
  // and 1.7 becomes 1.5.
  return {std::floor(vec.x) + 0.5f, std::floor(vec.y) + 0.5f, std::floor(vec.z) + 0.5f};
}

rt::Vec3 VectorExtensions::Round(rt::Vec3 vec) {
  return {RoundHalfEven(vec.x), RoundHalfEven(vec.y), RoundHalfEven(vec.z)};
}

float VectorExtensions::Round(float value) {
  return RoundHalfEven(value);
}

rt::Vec2 VectorExtensions::MaxMagnitude(rt::Vec2 vec1, rt::Vec2 vec2) {
  // With equal lengths the result is vec2.
  return glm::length(vec1) > glm::length(vec2) ? vec1 : vec2;
}

}  // namespace gridblast

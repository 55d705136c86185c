#pragma once
#include "runtime/core/Types.h"

namespace gridblast {

// Grid math on 32-bit floats. Grid cells are the half-open unit intervals [n, n + 1) on every axis.
class VectorExtensions {
 public:
  // The centre of the grid cell that holds `vec`, on x, y and z alike.
  static rt::Vec3 GridRound(rt::Vec3 vec);
  // Each component to the nearest whole number; exact halves go to the even neighbour.
  static rt::Vec3 Round(rt::Vec3 vec);
  static float Round(float value);
  // The longer of the two vectors; equal lengths give `vec2`.
  static rt::Vec2 MaxMagnitude(rt::Vec2 vec1, rt::Vec2 vec2);
};

}  // namespace gridblast

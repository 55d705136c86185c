#pragma once
#include <glm/gtc/quaternion.hpp>

#include "runtime/core/Types.h"

namespace rt {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape as it stands in the world: position, rotation and scale already applied.
struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center{0};
  glm::quat rotation{1, 0, 0, 0};
  Vec3 halfExtents{0};  // box
  float radius = 0;     // sphere and capsule
  float height = 0;     // capsule: full height, caps included, along the rotated y axis

  // The capsule's inner segment (both ends equal for a capsule no taller than its diameter).
  Vec3 SegmentA() const;
  Vec3 SegmentB() const;
  // Axis-aligned bounds (debug views, broadphase sizing).
  void Bounds(Vec3& min, Vec3& max) const;

  bool operator==(const WorldShape&) const = default;
};

}  // namespace rt

/*
 * Computes axis-aligned bounds for a placed shape, reducing a capsule to its inner segment and
 * then growing that by the radius.
 */
#include "runtime/physics/WorldShape.h"

#include <algorithm>

namespace rt {

namespace {
float HalfSegment(const WorldShape& s) {
  return std::max(0.0f, s.height * 0.5f - s.radius);
}
}  // namespace

Vec3 WorldShape::SegmentA() const {
  return center - rotation * Vec3(0, HalfSegment(*this), 0);
}
Vec3 WorldShape::SegmentB() const {
  return center + rotation * Vec3(0, HalfSegment(*this), 0);
}

void WorldShape::Bounds(Vec3& min, Vec3& max) const {
  switch (kind) {
    case ShapeKind::Box: {
      glm::mat3 r = glm::mat3_cast(rotation);
      // Summing the absolute rotated axes gives the reach along each world axis: half extents (1,
      // 2, 1) turned 90 degrees about z reach (2, 1, 1).
      Vec3 e =
          glm::abs(r[0]) * halfExtents.x + glm::abs(r[1]) * halfExtents.y + glm::abs(r[2]) * halfExtents.z;
      min = center - e;
      max = center + e;
      break;
    }
    case ShapeKind::Sphere:
      min = center - Vec3(radius);
      max = center + Vec3(radius);
      break;
    case ShapeKind::Capsule: {
      Vec3 a = SegmentA(), b = SegmentB();
      min = glm::min(a, b) - Vec3(radius);
      max = glm::max(a, b) + Vec3(radius);
      break;
    }
  }
}

}  // namespace rt

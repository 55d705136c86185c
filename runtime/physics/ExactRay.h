#pragma once
#include <optional>

#include "runtime/physics/WorldShape.h"

namespace rt {

struct ShapeRayHit {
  float distance = 0;
  Vec3 normal{0};
};

// Where a ray (unit `direction`) first enters a box, sphere or capsule within `maxDistance`. A ray that
// starts inside the shape does not hit it (a character's sight ray starts inside its own body); one
// that starts on the surface and goes in hits at distance 0.
std::optional<ShapeRayHit> IntersectRay(const WorldShape& shape, Vec3 origin, Vec3 direction,
                                        float maxDistance);

}  // namespace rt

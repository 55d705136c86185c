#pragma once
#include "runtime/core/Types.h"

namespace rt {

class Collider;

// Whether a query sees trigger volumes: as the global setting says (Physics::QueriesHitTriggers), or
// always, or never.
enum class QueryTriggers { UseGlobal, Collide, Ignore };

// The closest contact of a ray or a sweep: the collider, the touching point and the surface normal
// there (pointing back against the motion), and how far the ray or the swept shape travelled.
struct RayHit {
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

}  // namespace rt

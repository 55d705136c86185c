/*
 * Answers the geometric questions of walking enemies with ray casts and plain trigonometry,
 * keeping no state between calls. A wander destination is built by drawing a direction, snapping
 * the position to the grid and asking for a free run of cells along it, while heading and turning
 * work together on yaw alone.
 */
#include "game/enemies/EnemySenses.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/foundation/VectorExtensions.h"
#include "runtime/core/Debug.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/Random.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"

namespace gridblast::EnemySenses {
namespace {
constexpr float kDestinationMarkSeconds = 5.0f;
}

bool RayReaches(rt::Vec3 origin, rt::Vec3 direction, rt::LayerSet layers, const rt::SceneObject& target) {
  auto hit =
      rt::Physics::RayCast(origin, direction, rt::Physics::kInfinity, layers, rt::QueryTriggers::Collide);
  return !hit || &hit->collider->Object() == &target;
}

float Heading(rt::Vec3 from, rt::Vec3 to) {
  // With x first and z second the angle is measured from +z: an offset of (1, 0, 0) gives 90.
  // Points without horizontal offset give 0.
  return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

void TurnTowards(rt::Transform& t, float heading, float maxDegrees) {
  t.SetYaw(rt::MoveTowardsAngle(t.Yaw(), heading, maxDegrees));
}

int RunCells(rt::Vec3 c, rt::Vec3 dir, rt::LayerSet layers, bool triggersCount) {
  auto hit = rt::Physics::RayCast(c, dir, rt::Physics::kInfinity, layers,
                                  triggersCount ? rt::QueryTriggers::Collide : rt::QueryTriggers::Ignore);
  if (!hit || hit->distance <= 1) return 0;
  // Whole cells only, and at least one cell short of the obstacle.
  int n = static_cast<int>(VectorExtensions::Round(hit->distance - 1));
  // The upper bound of the draw is exclusive: an obstacle 4 units away gives n = 3 and a run of 1
  // or 2 cells.
  return n >= 2 ? rt::Random::Range(1, n) : 1;
}

rt::Vec3 WanderDestination(rt::Vec3 own, rt::LayerSet layers, rt::Rgba mark) {
  rt::Vec3 dir = Directions[static_cast<std::size_t>(rt::Random::Range(0, 4))];
  rt::Vec3 c = VectorExtensions::GridRound(own);
  int k = RunCells(c, dir, layers, true);
  rt::Vec3 destination = rt::Vec3(c.x, own.y, c.z) + static_cast<float>(k) * dir;
  rt::Debug::DrawLine(destination, destination + rt::Vec3(0, 1, 0), mark, kDestinationMarkSeconds);
  return destination;
}

}  // namespace gridblast::EnemySenses

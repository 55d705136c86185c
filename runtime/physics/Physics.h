#pragma once
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "runtime/core/Types.h"
#include "runtime/physics/QueryTypes.h"
#include "runtime/physics/WorldShape.h"

namespace rt {

class Collider;

// Queries on the current physics world (PhysicsWorld::Current) and the world-wide physics settings.
// Every query filters by the colliders' layers and says whether trigger volumes count. Queries see
// each collider where its transform puts it at the moment of the query. Without a world they find
// nothing.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The first collider the ray enters within `maxDistance` (may be infinite). A ray does not hit a
  // collider it starts inside. `direction` need not be unit length; a zero direction hits nothing.
  static std::optional<RayHit> RayCast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                       LayerSet layers = LayerSet::All(),
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider the ray enters, nearest first.
  static std::vector<RayHit> RayCastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                        LayerSet layers = LayerSet::All(),
                                        QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Sweeps an axis-aligned box from `center` along `direction`: the first collider it touches, with
  // the distance the box travelled. Colliders that already overlap the box where it starts are not
  // reported.
  static std::optional<RayHit> BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                       float maxDistance = kInfinity, LayerSet layers = LayerSet::All(),
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider that overlaps the sphere or the axis-aligned box, each once, in the order they
  // joined the world. Touching without overlap does not count.
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerSet layers = LayerSet::All(),
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, LayerSet layers = LayerSet::All(),
                                           QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Whether queries that say UseGlobal see trigger volumes (default true).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static bool HitsTriggers(QueryTriggers triggers);

  // The world's gravity, a setting for whoever moves characters (default (0, -9.81, 0)).
  static Vec3 Gravity();
  static void SetGravity(Vec3 gravity);

  // Every collider of the current world with its world shape (debug overlay).
  static void ForEachCollider(const std::function<void(Collider&, const WorldShape&)>& visit);
};

}  // namespace rt

/*
 * Forwards static queries to the current physics world and holds the settings that outlive any one
 * world. The current world is looked up on each call, so callers keep no pointer to it; with none,
 * queries come back empty, just as when nothing is hit. The trigger choice is settled here, and
 * the world receives a plain bool.
 */
#include "runtime/physics/Physics.h"

#include "runtime/physics/PhysicsWorld.h"

namespace rt {

namespace {
bool queriesHitTriggers = true;
// Only stored and handed back here; setting it moves nothing by itself.
Vec3 gravity{0, -9.81f, 0};
}  // namespace

bool Physics::QueriesHitTriggers() {
  return queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
  queriesHitTriggers = hit;
}
bool Physics::HitsTriggers(QueryTriggers t) {
  // The global switch matters only for UseGlobal: with it off, Collide still sees triggers.
  return t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && queriesHitTriggers);
}

Vec3 Physics::Gravity() {
  return gravity;
}
void Physics::SetGravity(Vec3 g) {
  gravity = g;
}

std::optional<RayHit> Physics::RayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerSet layers,
                                       QueryTriggers triggers) {
  auto* w = PhysicsWorld::Current();
  if (!w) return std::nullopt;
  return w->RayCast(origin, direction, maxDistance, layers, HitsTriggers(triggers));
}

std::vector<RayHit> Physics::RayCastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerSet layers,
                                        QueryTriggers triggers) {
  auto* w = PhysicsWorld::Current();
  if (!w) return {};
  return w->RayCastAll(origin, direction, maxDistance, layers, HitsTriggers(triggers));
}

std::optional<RayHit> Physics::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, float maxDistance,
                                       LayerSet layers, QueryTriggers triggers) {
  auto* w = PhysicsWorld::Current();
  if (!w) return std::nullopt;
  return w->BoxCast(center, halfExtents, direction, maxDistance, layers, HitsTriggers(triggers));
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerSet layers,
                                              QueryTriggers triggers) {
  auto* w = PhysicsWorld::Current();
  if (!w) return {};
  return w->OverlapSphere(center, radius, layers, HitsTriggers(triggers));
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, LayerSet layers,
                                           QueryTriggers triggers) {
  auto* w = PhysicsWorld::Current();
  if (!w) return {};
  return w->OverlapBox(center, halfExtents, layers, HitsTriggers(triggers));
}

void Physics::ForEachCollider(const std::function<void(Collider&, const WorldShape&)>& visit) {
  // The world walks its own list of bodies during the visit, so `visit` must not add, remove,
  // enable or disable colliders.
  if (auto* w = PhysicsWorld::Current()) w->ForEachCollider(visit);
}

}  // namespace rt

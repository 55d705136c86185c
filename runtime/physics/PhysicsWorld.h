#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/Runtime.h"
#include "runtime/physics/QueryTypes.h"
#include "runtime/physics/WorldShape.h"

namespace rt {

class Collider;

// The collision world of one Runtime, on Bullet's broadphase, sweeps and contact tests. Constructing
// it attaches it to the runtime as a system (its physics step runs only while game time advances) and
// makes it the current world of the Physics facade; colliders already enabled join it. Destroy it
// before its runtime.
//
// The step brings moved colliders up to date and reports trigger contacts: for each trigger volume,
// every collider on its reported layers (solid or trigger, not on the volume's own object) that
// overlaps it deeper than a hair enters once and exits once when it stops overlapping. A collider that
// leaves the world (disabled, deactivated, destroyed) leaves every volume silently; if it comes back
// inside a volume it enters again. Exits of a step are reported before its entries.
class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world constructed last and still alive; nullptr when none.
  static PhysicsWorld* Current();
  // The world attached to `runtime`; nullptr when none.
  static PhysicsWorld* Of(const Runtime& runtime);
  Runtime& Owner() const { return runtime_; }

  void PhysicsStep() override;
  // Brings every collider's shape up to date with its transform and fields. Queries do this first.
  void Sync();

  // Queries; see Physics for their meaning. `hitTriggers` is already resolved here.
  std::optional<RayHit> RayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerSet layers,
                                bool hitTriggers);
  std::vector<RayHit> RayCastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerSet layers,
                                 bool hitTriggers);
  std::optional<RayHit> BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, float maxDistance,
                                LayerSet layers, bool hitTriggers);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerSet layers, bool hitTriggers);
  std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, LayerSet layers, bool hitTriggers);

  // Every collider in the world with the shape the world holds for it, in the order they joined (for
  // debug views). Colliders must not be added or removed from inside `visit`.
  void ForEachCollider(const std::function<void(Collider&, const WorldShape&)>& visit);
  std::size_t ColliderCount() const;

  // For colliders: joining and leaving the world.
  void Add(Collider& collider);
  void Remove(Collider& collider);

  // The Bullet side, for this module's own code only (runtime/physics/WorldImpl.h).
  struct Impl;
  Impl& Internals() { return *impl_; }

 private:
  Runtime& runtime_;
  std::unique_ptr<Impl> impl_;
  PhysicsWorld* previous_ = nullptr;
};

}  // namespace rt

#pragma once
// The Bullet side of PhysicsWorld, shared by this module's sources only (game code never sees it).
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsWorld.h"

namespace rt {

// Bullet reports contact points a little apart as well; only this much overlap counts. It also keeps
// a body resting exactly on a volume's face from flapping in and out.
constexpr float kOverlapDepth = 1e-5f;
// Box margin: the default 0.04 rounds edges and misses grazing hits; 0 upsets the narrow phase.
constexpr float kBoxMargin = 0.001f;

// One collider's presence in the world.
struct ColliderBody {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;
  std::uint64_t serial = 0;  // joining order; never reused
  btCollisionObject object;
  std::unique_ptr<btConvexInternalShape> shape;
  WorldShape world;
  Vec3 boundsMin{0}, boundsMax{0};  // tight, unlike the broadphase's padded ones
  unsigned version = 0;
  Collider::Params params;
  std::vector<std::uint64_t> inside;  // a trigger's current contacts, sorted serials
  std::uint64_t mark = 0;             // the full sync that found its pose may have changed
};

// Which colliders a query sees.
struct QueryFilter {
  LayerSet layers = LayerSet::All();
  bool hitTriggers = true;
  bool hitSolids = true;
  const SceneObject* ignoreObject = nullptr;  // colliders on this object are not seen
  const SceneObject* ignoreTree = nullptr;    // nor those on this object or below it
  const std::vector<const ColliderBody*>* ignore = nullptr;
  // Where the query can reach at all: bodies whose tight bounds miss this box need no narrow phase
  // (the broadphase's boxes are padded, which would hand it every neighbour).
  bool bounded = false;
  Vec3 reachMin{0}, reachMax{0};

  bool Accepts(const ColliderBody& body) const;
  void Bound(Vec3 min, Vec3 max);
};

struct SweepResult {
  ColliderBody* body = nullptr;
  float distance = 0;
  Vec3 point{0};
  Vec3 normal{0};
};

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btNullPairCache pairs;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;

  std::vector<std::unique_ptr<ColliderBody>> bodies;  // joining order
  std::unordered_map<std::uint64_t, ColliderBody*> bySerial;
  std::uint64_t nextSerial = 1;
  // Transform::WatchedChangeCount() when every pose was last checked, and the bodies that joined since the
  // last step (their fields are often set right after they join).
  std::uint64_t syncedStamp = ~std::uint64_t(0);
  std::vector<std::uint64_t> fresh;
  // Scratch lists of the syncs and of the ray walk.
  std::vector<const Transform*> moved;
  std::vector<ColliderBody*> due;
  std::vector<const btDbvtNode*> rayStack;
  bool readsLog = false;  // this world takes the transform change log (see SyncAll)
  std::uint64_t syncMark = 0;

  static ColliderBody* BodyOf(const btCollisionObject* object) {
    return static_cast<ColliderBody*>(object->getUserPointer());
  }
  ColliderBody* Find(std::uint64_t serial) const;

  // Refreshes a body from its collider; `inWorld` false while it is being added.
  void Refresh(ColliderBody& body, bool force, bool inWorld = true);
  // Brings bodies up to date: those whose pose may have changed, and the fresh ones; `full` checks
  // every body's fields too.
  void SyncAll(bool full = false);
  // The world itself has just moved `object` (a character): if nothing else moved since the last
  // sync (`stampBefore`), refreshing that object's tree keeps the world in sync without a scan.
  void AfterOwnMove(SceneObject& object, std::uint64_t stampBefore);
  // Refreshes the bodies on `t` and below it.
  void RefreshTree(const Transform& t);
  // Appends the bodies on `t` and below it.
  void CollectTree(const Transform& t, std::vector<ColliderBody*>& out) const;

  // Every body the probe overlaps, with the contact's signed distance (negative: overlap) and the
  // normal that pushes the probe out of it. Several points may come for one body.
  void Contacts(btCollisionObject& probe, const QueryFilter& filter,
                const std::function<void(ColliderBody&, float distance, Vec3 normal)>& onContact,
                const std::vector<ColliderBody*>* among = nullptr);
  // Bodies the probe overlaps deeper than kOverlapDepth, each once, in joining order. With `among`, only
  // those bodies are tested (the same answer when they include every body the filter accepts).
  std::vector<ColliderBody*> Overlapping(btCollisionObject& probe, const QueryFilter& filter,
                                         const std::vector<ColliderBody*>* among = nullptr);
  // The closest body that `shape` (at `rotation`) touches while moving from `from` along unit `dir`
  // for `distance` units.
  std::optional<SweepResult> Sweep(const btConvexShape& shape, Vec3 from, glm::quat rotation, Vec3 dir,
                                   float distance, const QueryFilter& filter);
  // A finite stand-in for an unbounded distance: far enough to leave the world's bounds.
  float Reach(Vec3 origin, float maxDistance, float extent) const;
};

// Builds the Bullet shape for a world shape.
std::unique_ptr<btConvexInternalShape> MakeBulletShape(const WorldShape& shape);

}  // namespace rt

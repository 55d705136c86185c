#pragma once
// The Bullet side of PhysicsWorld, shared by this module's sources only (game code never sees it).
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <cstring>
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
  std::size_t index = 0;     // its place in PhysicsWorld::Impl::bodies
  btCollisionObject object;
  std::unique_ptr<btConvexInternalShape> shape;
  WorldShape world;
  Vec3 boundsMin{0}, boundsMax{0};  // tight, unlike the broadphase's padded ones
  unsigned version = 0;
  bool joined = false;                // in the broadphase (see PhysicsWorld::Impl::waiting)
  std::vector<std::uint64_t> inside;  // a trigger's current contacts, sorted serials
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
  // The world keeps no pairs (queries only), so the contact pools Bullet reserves up front (4 MB by
  // default) would stay empty: a few entries, and the heap should more ever be needed.
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 16;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
    return info;
  }
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher;
  btNullPairCache pairs;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;

  // Joining order; a body that left is a hole (nullptr) until the next step closes the gaps, so that a
  // scene's teardown does not shift the list once per body.
  std::vector<std::unique_ptr<ColliderBody>> bodies;
  // Beside each body, its collider and the fields its shape was built from: every step compares them
  // all, and a tight list keeps that a walk over the colliders alone.
  struct FieldsSeen {
    static constexpr std::size_t kRoom = 32;
    Collider* collider = nullptr;
    const std::byte* at = nullptr;  // the collider's ShapeFields()
    std::size_t size = 0;           // a run longer than kRoom counts as changed at every look
    std::array<std::byte, kRoom> seen{};

    explicit FieldsSeen(Collider& c);
    bool Same() const {
      if (size > kRoom) return false;
      // By words: a call to memcmp for a couple of dozen bytes costs more than the comparison.
      std::size_t i = 0;
      for (; i + 8 <= size; i += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, at + i, 8);
        std::memcpy(&b, seen.data() + i, 8);
        if (a != b) return false;
      }
      for (; i < size; ++i)
        if (at[i] != seen[i]) return false;
      return true;
    }
    void Take() {
      if (size <= kRoom) std::memcpy(seen.data(), at, size);
    }
  };
  std::vector<FieldsSeen> fieldsSeen;
  std::size_t holes = 0;
  std::unordered_map<std::uint64_t, ColliderBody*> bySerial;
  // The trigger volumes of the last step, in joining order: the only bodies with contacts to forget.
  std::vector<ColliderBody*> volumes;
  // The bodies on each layer in joining order, for volumes that report sparse layers; rebuilt after
  // bodies join or leave, or an object changes layer.
  std::array<std::vector<ColliderBody*>, 32> byLayer;
  bool byLayerValid = false;
  std::uint64_t byLayerStamp = 0;  // SceneObject::LayerChanges() when byLayer was built
  std::uint64_t nextSerial = 1;
  // Transform::WatchedChangeCount() when every pose was last checked, and the bodies that joined since the
  // last step (their fields are often set right after they join).
  std::uint64_t syncedStamp = ~std::uint64_t(0);
  std::vector<std::uint64_t> fresh;
  // Bodies of a large batch, by serial, not in the broadphase yet: they join together before the next
  // query or step.
  std::vector<std::uint64_t> waiting;
  // Scratch lists of the syncs and of the ray walk.
  std::vector<const Transform*> moved;
  std::vector<ColliderBody*> due;
  std::vector<const btDbvtNode*> rayStack;
  bool readsLog = false;  // this world takes the transform change log (see SyncAll)

  static ColliderBody* BodyOf(const btCollisionObject* object) {
    return static_cast<ColliderBody*>(object->getUserPointer());
  }
  ColliderBody* Find(std::uint64_t serial) const;
  // Closes the holes left by bodies that left.
  void CloseHoles();
  // Puts the waiting bodies into the broadphase.
  void JoinWaiting();
  const std::array<std::vector<ColliderBody*>, 32>& BodiesByLayer();

  // Refreshes a body from its collider; `inWorld` false while it is being added.
  void Refresh(ColliderBody& body, bool force, bool inWorld = true);
  // Brings bodies up to date: those whose pose may have changed, and the fresh ones; `full` checks
  // every body's fields too, and lists the trigger volumes in `volumesNow` if given.
  void SyncAll(bool full = false, std::vector<ColliderBody*>* volumesNow = nullptr);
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

#include "runtime/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>

#include "runtime/core/Log.h"
#include "runtime/physics/BulletMath.h"
#include "runtime/physics/WorldImpl.h"

namespace rt {

namespace {
// Up to this many candidate bodies a trigger volume tests each directly rather than through the
// broadphase (a walk costs about as much as a hundred cheap bound checks).
constexpr std::size_t kDirectTestLimit = 64;
PhysicsWorld* current = nullptr;
std::vector<PhysicsWorld*>& Worlds() {
  static std::vector<PhysicsWorld*> worlds;
  return worlds;
}
}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o)
    : owner(o), dispatcher(&config), broadphase(&pairs), world(&dispatcher, &broadphase, &config) {
  // Otherwise every body that joins or moves searches the trees for the pairs it now overlaps, only
  // to hand them to a pair cache that keeps none (queries do their own search).
  broadphase.m_deferedcollide = true;
}

PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies) world.removeCollisionObject(&b->object);
}

ColliderBody* PhysicsWorld::Impl::Find(std::uint64_t serial) const {
  auto it = bySerial.find(serial);
  return it == bySerial.end() ? nullptr : it->second;
}

std::unique_ptr<btConvexInternalShape> MakeBulletShape(const WorldShape& s) {
  switch (s.kind) {
    case ShapeKind::Box: {
      // Bullet keeps the margin inside the box; a box thinner than it would turn inside out.
      auto box = std::make_unique<btBoxShape>(ToBt(glm::max(s.halfExtents, Vec3(2 * kBoxMargin))));
      box->setMargin(kBoxMargin);
      return box;
    }
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
    case ShapeKind::Capsule: {
      float r = std::max(s.radius, 1e-4f);
      return std::make_unique<btCapsuleShape>(r, std::max(0.0f, s.height - 2 * r));
    }
  }
  return nullptr;
}

void PhysicsWorld::Impl::Refresh(ColliderBody& body, bool force, bool inWorld) {
  Collider& c = *body.collider;
  unsigned version = body.transform->Version();
  Collider::Params params = c.ShapeParams();
  if (!force && version == body.version && params == body.params) return;
  body.version = version;
  body.params = params;
  WorldShape s = c.ComputeWorldShape();
  if (!force && s == body.world) return;
  bool sameShape = body.shape && s.kind == body.world.kind && s.halfExtents == body.world.halfExtents &&
                   s.radius == body.world.radius && s.height == body.world.height;
  body.world = s;
  s.Bounds(body.boundsMin, body.boundsMax);
  if (!sameShape) {
    body.shape = MakeBulletShape(s);
    body.object.setCollisionShape(body.shape.get());
  }
  body.object.setWorldTransform(ToBt(s.rotation, s.center));
  if (inWorld) world.updateSingleAabb(&body.object);
}

void PhysicsWorld::Impl::SyncAll(bool full) {
  // Every body's transform is watched, so a pose can have changed only if this count moved, and then
  // only below a transform in the change log. A second world of the same runtime cannot share the log,
  // and the log tells what moved only since this world first took from it.
  std::uint64_t stamp = Transform::WatchedChangeCount();
  bool logged = PhysicsWorld::Of(owner.Owner()) == &owner;
  bool firstTake = logged && !readsLog;
  readsLog = logged;
  moved.clear();
  if (logged && (full || firstTake || stamp != syncedStamp))
    Transform::TakeWatchedChanges(owner.Owner(), moved);
  if (firstTake || (!logged && (full || stamp != syncedStamp))) {
    for (auto& b : bodies) Refresh(*b, false);
    syncedStamp = stamp;
  } else if (full) {
    // Poses below the moved transforms, and every body's fields.
    ++syncMark;
    due.clear();
    for (const Transform* t : moved) CollectTree(*t, due);
    for (ColliderBody* b : due) b->mark = syncMark;
    for (auto& b : bodies) {
      if (b->mark == syncMark || !(b->collider->ShapeParams() == b->params)) Refresh(*b, false);
    }
    syncedStamp = stamp;
  } else if (stamp != syncedStamp) {
    due.clear();
    for (const Transform* t : moved) CollectTree(*t, due);
    for (std::uint64_t serial : fresh)
      if (ColliderBody* b = Find(serial)) due.push_back(b);
    // In joining order, as a scan of every body would go (the broadphase's shape follows the order).
    std::sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    due.erase(std::unique(due.begin(), due.end()), due.end());
    for (ColliderBody* b : due) Refresh(*b, false);
    syncedStamp = stamp;
  } else {
    std::erase_if(fresh, [&](std::uint64_t serial) {
      ColliderBody* b = Find(serial);
      if (b) Refresh(*b, false);
      return !b;
    });
  }
  if (full) fresh.clear();
}

void PhysicsWorld::Impl::RefreshTree(const Transform& t) {
  // Only branches holding a watched transform can hold a body (a character's limbs hold none). The
  // order is the tree's, depth first, as the broadphase's shape depends on the order of updates.
  if (!t.Watched()) return;
  for (auto* c : t.Object().GetComponents<Collider>())
    if (c->body_) Refresh(*c->body_, false);
  for (const Transform* child : t.Children()) RefreshTree(*child);
}

void PhysicsWorld::Impl::CollectTree(const Transform& t, std::vector<ColliderBody*>& out) const {
  if (!t.Watched()) return;
  for (auto* c : t.Object().GetComponents<Collider>())
    if (c->body_ && c->world_ == &owner) out.push_back(c->body_);
  for (const Transform* child : t.Children()) CollectTree(*child, out);
}

void PhysicsWorld::Impl::AfterOwnMove(SceneObject& object, std::uint64_t stampBefore) {
  if (stampBefore != syncedStamp) return;
  RefreshTree(object.GetTransform());
  syncedStamp = Transform::WatchedChangeCount();
}

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>(*this)), previous_(current) {
  current = this;
  Worlds().push_back(this);
  runtime_.AddSystem(this);
  for (auto* c : runtime_.FindObjectsOfType<Collider>())
    if (c->IsActiveAndEnabled()) Add(*c);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& b : impl_->bodies) {
    b->collider->GetTransform().Watch(-1);
    b->collider->world_ = nullptr;
    b->collider->body_ = nullptr;
  }
  runtime_.RemoveSystem(this);
  auto& worlds = Worlds();
  worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
  if (current == this) current = previous_;
  for (auto* w : worlds)
    if (w->previous_ == this) w->previous_ = previous_;
}

PhysicsWorld* PhysicsWorld::Current() {
  return current;
}

PhysicsWorld* PhysicsWorld::Of(const Runtime& runtime) {
  for (auto* w : Worlds())
    if (&w->runtime_ == &runtime) return w;
  return nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.world_) return;
  auto body = std::make_unique<ColliderBody>();
  body->collider = &collider;
  body->transform = &collider.GetTransform();
  collider.GetTransform().Watch(1);
  body->serial = impl_->nextSerial++;
  body->object.setUserPointer(body.get());
  impl_->Refresh(*body, true, false);
  impl_->world.addCollisionObject(&body->object);
  collider.world_ = this;
  collider.body_ = body.get();
  impl_->bySerial[body->serial] = body.get();
  impl_->fresh.push_back(body->serial);
  impl_->bodies.push_back(std::move(body));
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderBody* body = collider.body_;
  collider.world_ = nullptr;
  collider.body_ = nullptr;
  if (!body) return;
  collider.GetTransform().Watch(-1);
  impl_->world.removeCollisionObject(&body->object);
  impl_->bySerial.erase(body->serial);
  // Leaving the world is not an exit: the volumes simply forget it.
  for (auto& b : impl_->bodies) {
    auto& in = b->inside;
    auto it = std::lower_bound(in.begin(), in.end(), body->serial);
    if (it != in.end() && *it == body->serial) in.erase(it);
  }
  auto& bodies = impl_->bodies;
  bodies.erase(std::find_if(bodies.begin(), bodies.end(), [&](auto& b) { return b.get() == body; }));
}

void PhysicsWorld::Sync() {
  impl_->SyncAll(true);
}

std::size_t PhysicsWorld::ColliderCount() const {
  return impl_->bodies.size();
}

void PhysicsWorld::ForEachCollider(const std::function<void(Collider&, const WorldShape&)>& visit) {
  impl_->SyncAll();
  for (auto& b : impl_->bodies) visit(*b->collider, b->world);
}

void PhysicsWorld::PhysicsStep() {
  impl_->SyncAll(true);
  // Keeps the broadphase tree balanced as things move (the pair search that would do it is unused).
  impl_->broadphase.m_sets[0].optimizeIncremental(1);

  struct Report {
    std::uint64_t volume;
    std::uint64_t other;
  };
  std::vector<Report> exits, enters;
  std::vector<std::uint64_t> now;
  // Volumes mostly report a sparse layer (the player's): testing its few bodies directly beats walking
  // the broadphase over every floor tile and wall around each volume. Nothing changes a layer before
  // the reports go out.
  std::array<std::vector<ColliderBody*>, 32> byLayer;
  for (auto& b : impl_->bodies) byLayer[static_cast<std::size_t>(b->collider->Layer())].push_back(b.get());
  std::vector<ColliderBody*> among;
  for (auto& b : impl_->bodies) {
    ColliderBody& volume = *b;
    if (!volume.collider->isTrigger) {
      volume.inside.clear();
      continue;
    }
    QueryFilter filter;
    filter.layers = volume.collider->reportLayers;
    filter.ignoreObject = &volume.collider->Object();
    among.clear();
    for (std::size_t layer = 0; layer < byLayer.size(); ++layer)
      if (filter.layers.Contains(static_cast<int>(layer)))
        among.insert(among.end(), byLayer[layer].begin(), byLayer[layer].end());
    bool direct = among.size() <= kDirectTestLimit;
    now.clear();
    for (ColliderBody* other : impl_->Overlapping(volume.object, filter, direct ? &among : nullptr))
      now.push_back(other->serial);
    std::sort(now.begin(), now.end());
    std::size_t i = 0, j = 0;
    while (i < volume.inside.size() || j < now.size()) {
      if (j == now.size() || (i < volume.inside.size() && volume.inside[i] < now[j])) {
        exits.push_back({volume.serial, volume.inside[i++]});
      } else if (i == volume.inside.size() || now[j] < volume.inside[i]) {
        enters.push_back({volume.serial, now[j++]});
      } else {
        ++i;
        ++j;
      }
    }
    volume.inside = now;
  }

  // Receivers may deactivate or destroy things as they go: look everything up afresh.
  auto deliver = [&](const Report& r, bool enter) {
    ColliderBody* volume = impl_->Find(r.volume);
    ColliderBody* other = impl_->Find(r.other);
    if (!volume || !other) return;
    Collider* otherCollider = other->collider;
    std::vector<Ref<Component>> receivers;
    for (auto* c : volume->collider->Object().GetComponents<Component>()) receivers.push_back(c->Self());
    for (auto& rc : receivers) {
      if (!impl_->Find(r.volume) || !impl_->Find(r.other)) break;
      Component* c = rc.Get();
      if (!c) continue;
      if (enter)
        c->DeliverTriggerEnter(*otherCollider);
      else
        c->DeliverTriggerExit(*otherCollider);
    }
  };
  for (auto& r : exits) deliver(r, false);
  for (auto& r : enters) deliver(r, true);
}

}  // namespace rt

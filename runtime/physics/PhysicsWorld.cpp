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
// Bullet's broadphase tree takes each body where it lies nearest to the last ones, so bodies that join
// row by row (a map) build a tree as deep as the map is wide: inserting and querying then cost that
// depth. The bodies of a batch of at least this many components (a large scene) join in an order
// spread over the batch, which keeps the tree shallow. Smaller batches (every shipped level) join one
// by one as before: the tree's shape decides which of two equally near bodies a sweep meets first,
// and their play stays exactly as it was.
constexpr std::size_t kSpreadBatch = 4096;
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
  for (auto& b : bodies)
    if (b && b->joined) world.removeCollisionObject(&b->object);
}

ColliderBody* PhysicsWorld::Impl::Find(std::uint64_t serial) const {
  auto it = bySerial.find(serial);
  return it == bySerial.end() ? nullptr : it->second;
}

PhysicsWorld::Impl::FieldsSeen::FieldsSeen(Collider& c) : collider(&c) {
  std::span<const std::byte> fields = c.ShapeFields();
  at = fields.data();
  size = fields.size();
}

void PhysicsWorld::Impl::CloseHoles() {
  if (holes == 0) return;
  std::erase(bodies, nullptr);
  std::erase_if(fieldsSeen, [](const FieldsSeen& f) { return !f.collider; });
  for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->index = i;
  holes = 0;
}

void PhysicsWorld::Impl::JoinWaiting() {
  if (waiting.empty()) return;
  std::vector<ColliderBody*> batch;
  for (std::uint64_t serial : waiting)
    if (ColliderBody* b = Find(serial)) batch.push_back(b);
  waiting.clear();
  // Bit-reversed positions: every run of inserts is spread over the whole batch.
  int bits = 0;
  while ((std::size_t{1} << bits) < batch.size()) ++bits;
  for (std::size_t k = 0; k < (std::size_t{1} << bits); ++k) {
    std::size_t at = 0;
    for (int i = 0; i < bits; ++i)
      if ((k >> i) & 1) at |= std::size_t{1} << (bits - 1 - i);
    if (at >= batch.size()) continue;
    world.addCollisionObject(&batch[at]->object);
    batch[at]->joined = true;
  }
}

const std::array<std::vector<ColliderBody*>, 32>& PhysicsWorld::Impl::BodiesByLayer() {
  if (byLayerValid && byLayerStamp == SceneObject::LayerChanges()) return byLayer;
  for (auto& list : byLayer) list.clear();
  for (auto& b : bodies)
    if (b) byLayer[static_cast<std::size_t>(b->collider->Layer())].push_back(b.get());
  byLayerValid = true;
  byLayerStamp = SceneObject::LayerChanges();
  return byLayer;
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
  FieldsSeen& fields = fieldsSeen[body.index];
  if (!force && version == body.version && fields.Same()) return;
  body.version = version;
  fields.Take();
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
  if (inWorld && body.joined) world.updateSingleAabb(&body.object);
}

void PhysicsWorld::Impl::SyncAll(bool full, std::vector<ColliderBody*>* volumesNow) {
  // Every body's transform is watched, so a pose can have changed only if this count moved, and then
  // only below a transform in the change log. A second world of the same runtime cannot share the log,
  // and the log tells what moved only since this world first took from it.
  JoinWaiting();
  CloseHoles();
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
    if (volumesNow)
      for (auto& b : bodies)
        if (b->collider->isTrigger) volumesNow->push_back(b.get());
  } else if (full) {
    // Poses below the moved transforms, and every body's fields, in joining order.
    due.clear();
    for (const Transform* t : moved) CollectTree(*t, due);
    std::sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->index < b->index; });
    due.erase(std::unique(due.begin(), due.end()), due.end());
    auto next = due.begin();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      bool posed = next != due.end() && (*next)->index == i;
      if (posed) ++next;
      const FieldsSeen& f = fieldsSeen[i];
      if (posed || !f.Same()) Refresh(*bodies[i], false);
      if (volumesNow && f.collider->isTrigger) volumesNow->push_back(bodies[i].get());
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
    if (!b) continue;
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
  body->index = impl_->bodies.size();
  impl_->fieldsSeen.emplace_back(collider);
  body->object.setUserPointer(body.get());
  impl_->Refresh(*body, true, false);
  if (runtime_.AwakeningCount() >= kSpreadBatch) {
    impl_->waiting.push_back(body->serial);
  } else {
    impl_->world.addCollisionObject(&body->object);
    body->joined = true;
  }
  collider.world_ = this;
  collider.body_ = body.get();
  impl_->bySerial[body->serial] = body.get();
  impl_->fresh.push_back(body->serial);
  impl_->bodies.push_back(std::move(body));
  impl_->byLayerValid = false;
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderBody* body = collider.body_;
  collider.world_ = nullptr;
  collider.body_ = nullptr;
  if (!body) return;
  collider.GetTransform().Watch(-1);
  if (body->joined) impl_->world.removeCollisionObject(&body->object);
  impl_->bySerial.erase(body->serial);
  // Leaving the world is not an exit: the volumes simply forget it.
  auto& volumes = impl_->volumes;
  std::erase(volumes, body);
  for (ColliderBody* v : volumes) {
    auto& in = v->inside;
    auto it = std::lower_bound(in.begin(), in.end(), body->serial);
    if (it != in.end() && *it == body->serial) in.erase(it);
  }
  impl_->byLayerValid = false;
  impl_->fieldsSeen[body->index].collider = nullptr;
  impl_->bodies[body->index].reset();
  ++impl_->holes;
}

void PhysicsWorld::Sync() {
  impl_->SyncAll(true);
}

std::size_t PhysicsWorld::ColliderCount() const {
  return impl_->bodies.size() - impl_->holes;
}

void PhysicsWorld::ForEachCollider(const std::function<void(Collider&, const WorldShape&)>& visit) {
  impl_->SyncAll();
  for (auto& b : impl_->bodies) visit(*b->collider, b->world);
}

void PhysicsWorld::PhysicsStep() {
  // The volumes come out of the sync's look at every body; only the last step's volumes can hold
  // contacts, and one that is no longer a trigger forgets them.
  std::vector<ColliderBody*> before = std::move(impl_->volumes);
  impl_->volumes.clear();
  impl_->SyncAll(true, &impl_->volumes);
  for (ColliderBody* v : before)
    if (!v->collider->isTrigger) v->inside.clear();
  auto& volumes = impl_->volumes;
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
  const auto* byLayer = volumes.empty() ? nullptr : &impl_->BodiesByLayer();
  std::vector<ColliderBody*> among;
  for (ColliderBody* b : volumes) {
    ColliderBody& volume = *b;
    QueryFilter filter;
    filter.layers = volume.collider->reportLayers;
    filter.ignoreObject = &volume.collider->Object();
    std::size_t reported = 0;
    for (std::size_t layer = 0; layer < byLayer->size(); ++layer)
      if (filter.layers.Contains(static_cast<int>(layer))) reported += (*byLayer)[layer].size();
    bool direct = reported <= kDirectTestLimit;
    among.clear();
    if (direct)
      for (std::size_t layer = 0; layer < byLayer->size(); ++layer)
        if (filter.layers.Contains(static_cast<int>(layer)))
          among.insert(among.end(), (*byLayer)[layer].begin(), (*byLayer)[layer].end());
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

// The queries of PhysicsWorld: our exact ray tests on Bullet's broadphase, Bullet's sweeps and contact
// tests with our own filtering and overlap threshold.
#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/core/SceneObject.h"
#include "runtime/physics/BulletMath.h"
#include "runtime/physics/ExactRay.h"
#include "runtime/physics/WorldImpl.h"

namespace rt {
namespace {

// An unrotated box standing at a point: the probe of the box sweep and the box overlap.
struct BoxProbe {
  WorldShape box;
  // `object` keeps only a raw pointer to this shape, so the probe owns it and declares it first:
  // members are destroyed in reverse order, and the object goes before its shape.
  std::unique_ptr<btConvexInternalShape> shape;
  btCollisionObject object;

  // Negative half extents count as their absolute values, so (-1, 2, 1) probes the same box as (1,
  // 2, 1).
  BoxProbe(Vec3 center, Vec3 halfExtents) {
    box.center = center;
    box.halfExtents = glm::abs(halfExtents);
    shape = MakeBulletShape(box);
    object.setCollisionShape(shape.get());
    object.setWorldTransform(ToBt(glm::quat(1, 0, 0, 0), center));
  }
};

}  // namespace

bool QueryFilter::Accepts(const ColliderBody& body) const {
  const Collider& c = *body.collider;
  // A trigger is judged by `hitTriggers` alone and a solid by `hitSolids` alone; switching one off
  // leaves the other visible.
  if (c.isTrigger ? !hitTriggers : !hitSolids) return false;
  const SceneObject& o = c.Object();
  if (!layers.Contains(o.Layer())) return false;
  if (&o == ignoreObject) return false;
  if (ignoreTree && (&o == ignoreTree || o.GetTransform().IsChildOf(ignoreTree->GetTransform())))
    return false;
  if (ignore && std::find(ignore->begin(), ignore->end(), &body) != ignore->end()) return false;
  // The comparisons are strict, so a body whose bounds merely touch the reach box still goes on to
  // the narrow phase. One axis that lies wholly outside is enough to refuse it.
  if (bounded && (glm::any(glm::lessThan(body.boundsMax, reachMin)) ||
                  glm::any(glm::greaterThan(body.boundsMin, reachMax))))
    return false;
  return true;
}

void QueryFilter::Bound(Vec3 min, Vec3 max) {
  // A hair of slack keeps exact touching in: a sweep that starts against a face still stops there.
  constexpr float kSlack = 1e-4f;
  bounded = true;
  // With min.x = 1 the box starts at 0.9999, so a body ending at x = 0.99995 is still tested.
  reachMin = min - Vec3(kSlack);
  reachMax = max + Vec3(kSlack);
}

namespace {

// The common gate of the callbacks and ray walks below: gives the body behind a broadphase entry,
// or nullptr when the object carries no body or the filter refuses it.
ColliderBody* FilteredBody(const btBroadphaseProxy* proxy, const QueryFilter& filter) {
  auto* body = PhysicsWorld::Impl::BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return body && filter.Accepts(*body) ? body : nullptr;
}

// Translates Bullet's contact points into calls of `onContact`. It holds references to the filter
// and the function, so both must outlive the test it is passed to.
struct ContactCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  const QueryFilter& filter;
  const std::function<void(ColliderBody&, float, Vec3)>& onContact;

  ContactCollector(const btCollisionObject* p, const QueryFilter& f,
                   const std::function<void(ColliderBody&, float, Vec3)>& fn)
      : probe(p), filter(f), onContact(fn) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return FilteredBody(proxy, filter); }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // The normal points from B towards A.
    bool probeIsA = a->getCollisionObject() == probe;
    const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
    Vec3 n = ToGlm(cp.m_normalWorldOnB);
    // Bullet may hand the probe over as either A or B. Flipping the normal when the probe is B
    // makes it point from the body towards the probe in both cases, as Contacts promises.
    if (auto* body = PhysicsWorld::Impl::BodyOf(other)) onContact(*body, cp.getDistance(), probeIsA ? n : -n);
    return 0;
  }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  const QueryFilter& filter;
  Vec3 direction;
  SweepResult best;

  SweepCollector(const QueryFilter& f, Vec3 dir) : filter(f), direction(dir) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return FilteredBody(proxy, filter); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Only a strictly farther hit is refused here; one at the same fraction goes on and can
    // replace the current best.
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A zero normal cannot be normalized and stays zero; its dot product with the direction is
    // then 0, so the test below drops that hit.
    Vec3 normal = ToGlm(n.length2() > 0 ? n.normalized() : n);
    // A surface the shape touches and moves away from does not stop it: a real hit faces the motion.
    if (glm::dot(normal, direction) >= 0) return m_closestHitFraction;
    // The fraction shrinks only for accepted hits. A surface refused above leaves it alone, so a
    // real obstacle farther along can still be found. Sweep later turns this fraction into a
    // distance.
    m_closestHitFraction = r.m_hitFraction;
    best.body = PhysicsWorld::Impl::BodyOf(r.m_hitCollisionObject);
    best.normal = normal;
    best.point = ToGlm(r.m_hitPointLocal);
    return r.m_hitFraction;
  }
};

// Hands over every broadphase entry whose box the ray crosses. The length is not shortened after a
// hit, which is what RayCastAll needs; RayCast uses WalkRay instead.
struct RayCandidates : btBroadphaseRayCallback {
  std::function<void(const btBroadphaseProxy*)> visit;

  RayCandidates(Vec3 dir, float length, std::function<void(const btBroadphaseProxy*)> fn)
      : visit(std::move(fn)) {
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge inverse in place of a division by zero. Direction (0.6, 0,
      // -0.8) gives inverses of about 1.67, BT_LARGE_FLOAT and -1.25, with signs 0, 0, 1.
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // This is a world distance only because the callers pass a unit direction.
    m_lambda_max = length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    visit(proxy);
    return true;
  }
};

// The broadphase's own ray walk (btDbvt::rayTestInternal, both sets, same node order and box test), but
// a branch the ray enters only beyond `limit()` plus a slack is skipped. `limit()` only shrinks, so a
// skipped leaf could not have beaten the hit that set it: the answer of a closest-hit query is the same
// as after the full walk, which would go on through every box the ray crosses to the world's edge.
template <class Limit, class Visit>
void WalkRay(const btDbvtBroadphase& broadphase, Vec3 origin, Vec3 dir, float length,
             std::vector<const btDbvtNode*>& stack, Limit limit, Visit visit) {
  constexpr float kSlack = 0.01f;  // far above the rounding of the box tests
  btVector3 from = ToBt(origin);
  btVector3 inverse;
  unsigned signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    signs[i] = inverse[i] < 0;
  }
  for (const btDbvt& set : broadphase.m_sets) {
    if (!set.m_root) continue;
    // The stack belongs to the caller and is reused between walks to save allocations; assigning
    // resets whatever it held.
    stack.assign(1, set.m_root);
    while (!stack.empty()) {
      const btDbvtNode* node = stack.back();
      stack.pop_back();
      btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
      btScalar tmin = 1;
      // `tmin` is now the distance at which the ray enters the box. `limit()` is read afresh for
      // each node, so branches pushed before a hit can still be dropped after it: with a hit at 5,
      // a box entered at 5.02 is skipped and one entered at 5.005 is opened.
      if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0, length) || tmin > limit() + kSlack) continue;
      if (node->isinternal()) {
        stack.push_back(node->childs[0]);
        stack.push_back(node->childs[1]);
      } else {
        // The leaf stores its proxy as an untyped pointer, so it is cast to the tree's own proxy
        // type first and only then to the base.
        visit(static_cast<const btBroadphaseProxy*>(static_cast<const btDbvtProxy*>(node->data)));
      }
    }
  }
}

// Normalizes `dir` in place, so that distances along it are world units. The negated comparison
// also refuses NaN, and the finite test refuses vectors whose squared length overflows, such as
// (1e20, 0, 0). On failure `dir` is unchanged.
bool ValidDirection(Vec3& dir) {
  float len = glm::length(dir);
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  dir /= len;
  return true;
}

}  // namespace

void PhysicsWorld::Impl::Contacts(btCollisionObject& probe, const QueryFilter& filter,
                                  const std::function<void(ColliderBody&, float, Vec3)>& onContact,
                                  const std::vector<ColliderBody*>* among) {
  btVector3 lo, hi;
  probe.getCollisionShape()->getAabb(probe.getWorldTransform(), lo, hi);
  // The bounds go into a copy, so the caller's filter stays reusable for another probe, as BoxCast
  // does with its own.
  QueryFilter bounded = filter;
  bounded.Bound(ToGlm(lo), ToGlm(hi));
  ContactCollector collector(&probe, bounded, onContact);
  // Without a list the broadphase finds the candidates. With one, the loop below applies the
  // filter itself and skips the probe, which may be the object of a listed body.
  if (!among) {
    world.contactTest(&probe, collector);
    return;
  }
  // The same narrow phase as contactTest runs for each body its broadphase walk would hand over.
  for (ColliderBody* body : *among)
    if (&body->object != &probe && bounded.Accepts(*body))
      world.contactPairTest(&probe, &body->object, collector);
}

std::vector<ColliderBody*> PhysicsWorld::Impl::Overlapping(btCollisionObject& probe,
                                                           const QueryFilter& filter,
                                                           const std::vector<ColliderBody*>* among) {
  std::vector<ColliderBody*> found;
  Contacts(
      probe, filter,
      [&](ColliderBody& body, float distance, Vec3) {
        // Negative distance means overlap: -0.00002 counts, while -0.000005 and a gap of 0.01 do
        // not. A body can report several points, so the search keeps it from being listed twice.
        if (distance < -kOverlapDepth && std::find(found.begin(), found.end(), &body) == found.end())
          found.push_back(&body);
      },
      among);
  // Contacts arrive in an order that depends on the broadphase; sorting by serial gives callers
  // joining order.
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  return found;
}

float PhysicsWorld::Impl::Reach(Vec3 origin, float maxDistance, float extent) const {
  // Finite distances pass through unchanged. The callers refuse NaN beforehand, so what remains is
  // infinity.
  if (std::isfinite(maxDistance)) return maxDistance;
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  // Takes the farther of the two bounds on each axis. For bounds from -10 to 10 and origin (20, 0,
  // 0) this is (30, 10, 10), of length about 33.2; a ray, with extent 0, then reaches 34.2.
  Vec3 far = glm::max(glm::abs(ToGlm(lo) - origin), glm::abs(ToGlm(hi) - origin));
  return glm::length(far) + extent + 1;
}

std::optional<SweepResult> PhysicsWorld::Impl::Sweep(const btConvexShape& shape, Vec3 from,
                                                     glm::quat rotation, Vec3 dir, float distance,
                                                     const QueryFilter& filter) {
  // A sweep of zero length finds nothing, so a BoxCast with a maximum distance of 0 has no hit.
  // NaN ends here too.
  if (!(distance > 0)) return std::nullopt;
  btQuaternion q = ToBt(rotation);
  btTransform start(q, ToBt(from)), end(q, ToBt(from + dir * distance));
  btVector3 lo0, hi0, lo1, hi1;
  shape.getAabb(start, lo0, hi0);
  shape.getAabb(end, lo1, hi1);
  QueryFilter bounded = filter;
  // The rotation is the same at both ends, so the box around the start and end bounds covers the
  // whole path.
  bounded.Bound(glm::min(ToGlm(lo0), ToGlm(lo1)), glm::max(ToGlm(hi0), ToGlm(hi1)));
  SweepCollector collector(bounded, dir);
  world.convexSweepTest(&shape, start, end, collector);
  if (!collector.best.body) return std::nullopt;
  // The fraction runs from 0 to 1 along the sweep: 0.25 of a distance of 8 is a hit at 2.
  collector.best.distance = collector.m_closestHitFraction * distance;
  return collector.best;
}

// --- the queries ---

namespace {
// Solids stay visible, since `hitSolids` keeps its default of true.
QueryFilter Filter(LayerSet layers, bool hitTriggers) {
  QueryFilter f;
  f.layers = layers;
  f.hitTriggers = hitTriggers;
  return f;
}
}  // namespace

std::vector<RayHit> PhysicsWorld::RayCastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerSet layers,
                                             bool hitTriggers) {
  // Each hit carries its body's serial, needed only to order ties and dropped from the result.
  std::vector<std::pair<std::uint64_t, RayHit>> hits;
  if (ValidDirection(direction) && maxDistance >= 0) {
    // Syncing comes before Reach and the walk, because both read the broadphase's bounds and would
    // otherwise use the colliders' old places.
    impl_->SyncAll();
    float reach = impl_->Reach(origin, maxDistance, 0);
    QueryFilter filter = Filter(layers, hitTriggers);
    RayCandidates candidates(direction, reach, [&](const btBroadphaseProxy* proxy) {
      if (ColliderBody* body = FilteredBody(proxy, filter))
        if (auto hit = IntersectRay(body->world, origin, direction, reach))
          hits.push_back({body->serial,
                          {body->collider, origin + direction * hit->distance, hit->normal, hit->distance}});
    });
    impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + direction * reach), candidates);
  }
  // Nearest first; equal distances in joining order, so results never depend on the tree's shape.
  std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
  });
  std::vector<RayHit> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

std::optional<RayHit> PhysicsWorld::RayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerSet layers,
                                            bool hitTriggers) {
  std::optional<RayHit> best;
  // The negated comparison refuses NaN as well as negative distances; 0 is allowed.
  if (!ValidDirection(direction) || !(maxDistance >= 0)) return best;
  impl_->SyncAll();
  float reach = impl_->Reach(origin, maxDistance, 0);
  QueryFilter filter = Filter(layers, hitTriggers);
  std::uint64_t bestSerial = 0;
  // The full reach until something is hit, then the best distance so far. Both the walk and the
  // exact test use it, so each hit narrows the rest of the search.
  auto limit = [&] { return best ? best->distance : reach; };
  WalkRay(impl_->broadphase, origin, direction, reach, impl_->rayStack, limit,
          [&](const btBroadphaseProxy* proxy) {
            ColliderBody* body = FilteredBody(proxy, filter);
            if (!body) return;
            auto hit = IntersectRay(body->world, origin, direction, limit());
            // With the range capped at the best distance, only ties need deciding, and the lower
            // serial wins. If bodies 4 and 9 are both hit at 3.0, body 4 is the answer whichever
            // is visited first, matching the first entry of RayCastAll.
            if (!hit || (best && hit->distance == best->distance && body->serial > bestSerial)) return;
            best = RayHit{body->collider, origin + direction * hit->distance, hit->normal, hit->distance};
            bestSerial = body->serial;
          });
  return best;
}

std::optional<RayHit> PhysicsWorld::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, float maxDistance,
                                            LayerSet layers, bool hitTriggers) {
  if (!ValidDirection(direction) || !(maxDistance >= 0)) return std::nullopt;
  impl_->SyncAll();
  BoxProbe probe(center, halfExtents);
  QueryFilter filter = Filter(layers, hitTriggers);
  // Bullet's sweep reports what already overlaps the box at distance 0: leave those out.
  std::vector<const ColliderBody*> overlapping;
  for (auto* b : impl_->Overlapping(probe.object, filter)) overlapping.push_back(b);
  // The filter only points to this local list, so the list must live until the sweep is done. It
  // is set after the overlap test that fills it.
  filter.ignore = &overlapping;
  // The extent is the box's half diagonal, so an unbounded sweep carries the whole box out of the
  // bounds: half extents (1, 2, 2) add 3.
  float reach = impl_->Reach(center, maxDistance, glm::length(probe.box.halfExtents));
  auto hit = impl_->Sweep(*probe.shape, center, glm::quat(1, 0, 0, 0), direction, reach, filter);
  if (!hit) return std::nullopt;
  return RayHit{hit->body->collider, hit->point, hit->normal, hit->distance};
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerSet layers,
                                                   bool hitTriggers) {
  impl_->SyncAll();
  // A zero or negative radius becomes 0.0001, which makes the query act almost like a point test.
  // The probe keeps a pointer to this local shape, so the shape is declared before it.
  btSphereShape shape(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(ToBt(glm::quat(1, 0, 0, 0), center));
  std::vector<Collider*> out;
  for (auto* b : impl_->Overlapping(probe, Filter(layers, hitTriggers))) out.push_back(b->collider);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, LayerSet layers,
                                                bool hitTriggers) {
  impl_->SyncAll();
  BoxProbe probe(center, halfExtents);
  std::vector<Collider*> out;
  // The box is aligned to the world axes, and the colliders come back in joining order, each once.
  for (auto* b : impl_->Overlapping(probe.object, Filter(layers, hitTriggers))) out.push_back(b->collider);
  return out;
}

}  // namespace rt

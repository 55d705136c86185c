#include "runtime/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "runtime/content/Reflect.h"
#include "runtime/core/Transform.h"
#include "runtime/physics/BulletMath.h"
#include "runtime/physics/WorldImpl.h"

namespace rt {

RT_COMPONENT(CharacterMover) {
  f.Base<Collider>();
  f.Field("center", &CharacterMover::center);
  f.Field("radius", &CharacterMover::radius);
  f.Field("height", &CharacterMover::height);
  f.Field("skinWidth", &CharacterMover::skinWidth);
  f.Field("slopeLimit", &CharacterMover::slopeLimit);
  f.Field("collideLayers", &CharacterMover::collideLayers);
}

namespace {

constexpr int kSlideIterations = 4;
// How close to a face's own normal a box's contact normal must be to count as that face.
constexpr float kFaceSnap = 0.9f;
const glm::quat kUpright{1, 0, 0, 0};

// Floors and walls are rows of boxes: a capsule crossing the seam between two of them touches an edge
// and gets a slanted normal that would slow it down. Boxes push along their nearest face normal.
Vec3 SurfaceNormal(const SweepResult& hit, Vec3 dir) {
  Vec3 n = hit.normal;
  if (glm::dot(n, n) < 0.25f) return -dir;
  const WorldShape& s = hit.body->world;
  if (s.kind != ShapeKind::Box) return glm::normalize(n);
  Vec3 local = glm::inverse(s.rotation) * glm::normalize(n);
  Vec3 a = glm::abs(local);
  int axis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
  // A true corner (the normal well between two faces) is slid round, not taken for either face:
  // snapped, the face that opposes the motion would stop the capsule dead at the corner.
  if (a[axis] < kFaceSnap) return glm::normalize(n);
  Vec3 snapped(0);
  snapped[axis] = local[axis] > 0 ? 1.0f : -1.0f;
  return s.rotation * snapped;
}

}  // namespace

WorldShape CharacterMover::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  Vec3 scale = glm::abs(t.LossyScale());
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.center = t.Position() + t.Rotation() * (center * t.LossyScale());
  s.radius = std::abs(radius) * std::max(scale.x, scale.z);
  s.height = std::max(std::abs(height) * scale.y, 2 * s.radius);
  return s;
}

Vec3 CharacterMover::PushOut(Vec3 pos, const QueryFilter& filter, float skin) {
  auto& impl = World()->Internals();
  const btConvexShape& shape = *Body()->shape;
  // Out of whatever the capsule starts inside, deepest first, to the skin's distance (a capsule left
  // touching the floor would catch on every seam between its tiles). Each push is swept, so getting
  // out of one body never drives the capsule into another: squeezed between a wall and something that
  // landed on it, it stays out of the wall and overlaps the other. A push that gets nowhere leaves that
  // body to the next round.
  btCollisionObject probe;
  probe.setCollisionShape(Body()->shape.get());
  std::vector<const ColliderBody*> stuck;
  for (int i = 0; i < kSlideIterations; ++i) {
    probe.setWorldTransform(ToBt(kUpright, pos));
    float deepest = -kOverlapDepth;
    Vec3 push(0);
    const ColliderBody* from = nullptr;
    impl.Contacts(probe, filter, [&](ColliderBody& body, float distance, Vec3 normal) {
      if (distance < deepest && glm::dot(normal, normal) > 0.25f &&
          std::find(stuck.begin(), stuck.end(), &body) == stuck.end()) {
        deepest = distance;
        push = normal;
        from = &body;
      }
    });
    if (!from) break;
    Vec3 dir = glm::normalize(push);
    float len = -deepest + std::max(skin, kOverlapDepth);
    float travel = len;
    if (auto block = impl.Sweep(shape, pos, kUpright, dir, len + skin, filter)) {
      // The skin is kept along the surface's normal, as a walk keeps it.
      float approach = std::max(-glm::dot(dir, SurfaceNormal(*block, dir)), 0.05f);
      travel = std::clamp(block->distance - skin / approach, 0.0f, len);
    }
    if (travel < len * 0.5f) stuck.push_back(from);
    pos += dir * travel;
  }
  return pos;
}

void CharacterMover::Move(Vec3 displacement) {
  if (!IsActiveAndEnabled()) return;
  ColliderBody* self = Body();
  if (!self) {
    GetTransform().Translate(displacement);
    return;
  }
  auto& impl = World()->Internals();
  impl.SyncAll();
  const btConvexShape& shape = *self->shape;
  QueryFilter filter;
  filter.layers = collideLayers;
  filter.hitTriggers = false;
  filter.ignoreTree = &Object();

  const Vec3 start = self->world.center;
  Vec3 pos = start;

  const float skin = std::max(skinWidth, 0.0f);
  pos = PushOut(pos, filter, skin);

  grounded_ = false;
  const float groundY = std::cos(glm::radians(slopeLimit));
  Vec3 remaining = displacement;
  Vec3 previous(0);
  for (int i = 0; i < kSlideIterations; ++i) {
    float len = glm::length(remaining);
    if (!(len > 1e-6f)) break;
    Vec3 dir = remaining / len;
    auto hit = impl.Sweep(shape, pos, kUpright, dir, len + skin, filter);
    if (!hit) {
      pos += remaining;
      break;
    }
    Vec3 n = SurfaceNormal(*hit, dir);
    // Stop `skin` short of the surface, measured along its normal, so the gap is the same whatever
    // the angle of approach (a grazing approach backs off at most twenty skins).
    float approach = std::max(-glm::dot(dir, n), 0.05f);
    float travel = std::clamp(hit->distance - skin / approach, 0.0f, len);
    pos += dir * travel;
    if (n.y >= groundY) grounded_ = true;
    if (travel >= len) break;
    remaining = dir * (len - travel);
    float into = glm::dot(remaining, n);
    if (into < 0) remaining -= n * into;
    // Pressed into two surfaces at once: only the line where they meet is free.
    if (previous != Vec3(0) && glm::dot(remaining, previous) < -1e-6f) {
      Vec3 crease = glm::cross(previous, n);
      float cl = glm::length(crease);
      remaining = cl > 1e-4f ? crease * (glm::dot(remaining, crease) / (cl * cl)) : Vec3(0);
    }
    previous = n;
  }

  Vec3 delta = pos - start;
  if (delta != Vec3(0)) {
    std::uint64_t stamp = Transform::WatchedChangeCount();
    GetTransform().Translate(delta);
    impl.AfterOwnMove(Object(), stamp);
  }
}

}  // namespace rt

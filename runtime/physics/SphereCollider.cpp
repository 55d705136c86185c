/*
 * Registers the sphere collider's fields for reflection and turns its local centre and radius into
 * the world-space sphere that the collision world tests.
 */
#include "runtime/physics/SphereCollider.h"

#include <cmath>

#include "runtime/content/Reflect.h"
#include "runtime/core/Transform.h"

namespace rt {

RT_COMPONENT(SphereCollider) {
  f.Base<Collider>();
  f.Field("center", &SphereCollider::center);
  f.Field("radius", &SphereCollider::radius);
}

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  Vec3 scale = glm::abs(t.LossyScale());
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = t.TransformPoint(center);
  s.rotation = t.Rotation();
  // A scale of (1, -3, 2) with radius 0.5 gives 0.5 * 3 = 1.5; absolute values keep mirrored
  // objects from shrinking the sphere.
  s.radius = std::abs(radius) * std::max(scale.x, std::max(scale.y, scale.z));
  return s;
}

}  // namespace rt

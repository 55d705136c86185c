/*
 * Places the collider's local capsule in the world, reducing a possibly uneven scale to one radius
 * and one height.
 */
#include "runtime/physics/CapsuleCollider.h"

#include <cmath>

#include "runtime/content/Reflect.h"
#include "runtime/core/Transform.h"

namespace rt {

RT_COMPONENT(CapsuleCollider) {
  f.Base<Collider>();
  f.Field("center", &CapsuleCollider::center);
  f.Field("radius", &CapsuleCollider::radius);
  f.Field("height", &CapsuleCollider::height);
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  Vec3 scale = glm::abs(t.LossyScale());
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.center = t.TransformPoint(center);
  s.rotation = t.Rotation();
  s.radius = std::abs(radius) * std::max(scale.x, scale.z);
  // Radius 0.5 and height 2 at scale (1, 0.25, 3) give radius 1.5 and height max(0.5, 3) = 3, a
  // sphere.
  s.height = std::max(std::abs(height) * scale.y, 2 * s.radius);
  return s;
}

}  // namespace rt

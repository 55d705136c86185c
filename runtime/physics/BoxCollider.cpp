/*
 * Places the collider's local box in the world from its object's transform.
 */
#include "runtime/physics/BoxCollider.h"

#include "runtime/content/Reflect.h"
#include "runtime/core/Transform.h"

namespace rt {

RT_COMPONENT(BoxCollider) {
  f.Base<Collider>();
  f.Field("center", &BoxCollider::center);
  f.Field("size", &BoxCollider::size);
}

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = t.TransformPoint(center);
  s.rotation = t.Rotation();
  // abs keeps the extents positive under a mirroring scale: size 2 at scale -3 gives half extent
  // 3.
  s.halfExtents = glm::abs(size * t.LossyScale()) * 0.5f;
  return s;
}

}  // namespace rt

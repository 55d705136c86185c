#pragma once
#include "runtime/physics/Collider.h"

namespace rt {

// A sphere around `center` in the object's local frame; the radius grows with the largest scale axis.
class SphereCollider : public Collider {
 public:
  Vec3 center{0};
  float radius = 0.5f;

  WorldShape ComputeWorldShape() const override;
  std::span<const std::byte> ShapeFields() const override { return FieldRun(center, radius); }
};

}  // namespace rt

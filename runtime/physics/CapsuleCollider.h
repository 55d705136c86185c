#pragma once
#include "runtime/physics/Collider.h"

namespace rt {

// A capsule along the object's local y axis: `height` is the full height, caps included (never less
// than the diameter). The radius scales with the larger of the x and z scales, the height with y.
class CapsuleCollider : public Collider {
 public:
  Vec3 center{0};
  float radius = 0.5f;
  float height = 2.0f;

  WorldShape ComputeWorldShape() const override;
  std::span<const std::byte> ShapeFields() const override { return FieldRun(center, height); }
};

}  // namespace rt

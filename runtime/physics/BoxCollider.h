#pragma once
#include "runtime/physics/Collider.h"

namespace rt {

// A box in the object's local frame: `center` offset, `size` full edge lengths, scaled and rotated
// with the object.
class BoxCollider : public Collider {
 public:
  Vec3 center{0};
  Vec3 size{1};

  WorldShape ComputeWorldShape() const override;
  std::span<const std::byte> ShapeFields() const override { return FieldRun(center, size); }
};

}  // namespace rt

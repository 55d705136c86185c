#pragma once
#include "runtime/physics/Collider.h"

namespace rt {

struct QueryFilter;

// The capsule of a walking character, always upright (world y), that moves its own object by a
// displacement: it stops at solid colliders and slides along walls and floors. It never moves another
// collider, and it is itself a solid collider that queries and trigger volumes see.
class CharacterMover : public Collider {
 public:
  Vec3 center{0};
  float radius = 0.5f;
  float height = 2.0f;      // full height, caps included
  float skinWidth = 0.01f;  // the gap it keeps to what it touches
  float slopeLimit = 45;    // degrees: a contact at most this steep counts as ground
  LayerSet collideLayers = LayerSet::All();

  // Moves by `displacement` (units) with collide-and-slide: up to four sweeps, each stopping at the
  // first solid collider on `collideLayers` and sliding the rest along it (along the crease of two
  // surfaces). First pushes the capsule out of anything it starts inside. Triggers and colliders on
  // this object or its children are passed through. Without a physics world the object just moves.
  void Move(Vec3 displacement);
  // Whether the last Move touched ground below (a contact no steeper than slopeLimit).
  bool IsGrounded() const { return grounded_; }

  WorldShape ComputeWorldShape() const override;
  std::span<const std::byte> ShapeFields() const override { return FieldRun(center, height); }

 private:
  // Where the capsule at `pos` (its centre) ends up once pushed out of what it overlaps.
  Vec3 PushOut(Vec3 pos, const QueryFilter& filter, float skin);

  bool grounded_ = false;
};

}  // namespace rt

#pragma once
#include <cstddef>
#include <span>

#include "runtime/core/Component.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Types.h"
#include "runtime/physics/WorldShape.h"

namespace rt {

class PhysicsWorld;
struct ColliderBody;

// A shape on a scene object that physics queries see. It follows its object's world pose (parents and
// scale included) and is in the world only while it is enabled on an active object. Its layer is its
// object's layer. A trigger is not solid: it reports the colliders that enter and leave it to the
// components on its own object (OnTriggerEnter / OnTriggerExit, disabled components included), and
// queries see it only when they ask for triggers.
//
// Moves are seen by the next query. Fields (centre, size, radius...) set right after the collider was
// added are seen at once; a later change to them is seen from the next physics step at the latest, or
// at once after PhysicsWorld::Sync().
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  // For a trigger: the layers whose colliders it reports.
  LayerSet reportLayers = LayerSet::All();

  int Layer() const { return Object().Layer(); }
  // The shape at the object's current pose (not necessarily what the world holds until the next sync).
  virtual WorldShape ComputeWorldShape() const = 0;
  bool InWorld() const { return body_ != nullptr; }
  PhysicsWorld* World() const { return world_; }

  // The fields the shape depends on besides the transform (centre, size, radius...), as the bytes they
  // take up in the collider: the world compares them with what it last built from at every step, and
  // a change makes it rebuild the shape. They are one run of members, declared one after the other.
  virtual std::span<const std::byte> ShapeFields() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  ColliderBody* Body() const { return body_; }
  // The bytes from `first` to the end of `last`, two members of this collider.
  template <class A, class B>
  static std::span<const std::byte> FieldRun(const A& first, const B& last) {
    const auto* begin = reinterpret_cast<const std::byte*>(&first);
    return {begin, reinterpret_cast<const std::byte*>(&last) + sizeof(B)};
  }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  ColliderBody* body_ = nullptr;
};

}  // namespace rt

#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"

namespace rt {
class CharacterMover;
}

namespace gridblast {

// Collects every movement request that reaches a character during a frame (input, enemy logic, a
// travelator carrying it, a knock-back), adds gravity, and applies the sum once after the frame's
// updates through the character's mover: one mover call per character per frame.
//
// Gravity is added afresh as a velocity every frame, never accumulated: an airborne character falls at
// the gravity's length per second, and a grounded one is pressed into the floor by the same step.
//
// Only velocities can be requested. A raw displacement request would have to persist (nothing could
// say when it was used up) and would switch gravity off while it stood; no mover in the game needs
// one, so there is none.
class SmartCharacterController : public rt::Component {
 public:
  rt::Ref<rt::CharacterMover> controller;  // the mover on this object, found at the first frame
  rt::Vec3 simpleVectors{0};               // velocities requested since the last application

  // Adds a velocity (units per second) for the current frame.
  void SimpleMove(rt::Vec3 direction);

 protected:
  // Requests made while disabled (during a scripted jump, say) are dropped.
  void OnEnable() override;
  void OnStart() override;
  void OnLateUpdate() override;
};

}  // namespace gridblast

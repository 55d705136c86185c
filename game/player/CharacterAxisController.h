#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"

namespace rt {
class Animator;
}

namespace gridblast {

class SmartCharacterController;

// Turns a planar movement request (a velocity on the floor; x is world x, y is world z) into motion:
// the character travels in the requested direction at once, while its facing and its walk animation
// follow a smoothed request with a lag set by `acceleration`.
class CharacterAxisController : public rt::Component {
 public:
  rt::Ref<SmartCharacterController> controller;  // the one on this object, found on creation
  rt::Ref<rt::Animator> animator;                // the first on this object or its children
  float acceleration = 0;                        // 1/seconds: how fast smoothDirection follows
  rt::Vec2 smoothDirection{0};

  // Called once per frame by whoever drives the character, with a velocity in units per second
  // (zero to stand still).
  void CompositeMove(rt::Vec2 direction);

 protected:
  void OnCreate() override;

 private:
  void Move(rt::Vec2 direction);
  void Rotate();
};

}  // namespace gridblast

#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"

namespace gridblast {

class OneKeyController;

// Keys and a gamepad for desktop players, fed into the touch controller as if they were the finger:
// WASD, the arrows or the left stick set the stick's deflection, so the walk takes the same speed rule
// and every listener of the controller's events (camera, footsteps, hint, tutorials) sees it; Space or
// the gamepad's A button is a bomb request like a tap.
//
// Put it before the controller on the same object: updates run in creation order, and the controller
// must read this frame's keys when it raises its walking event.
class DesktopInput : public rt::Component {
 public:
  // A resting stick never reads exactly zero; below this length it counts as released.
  static constexpr float kDefaultDeadZone = 0.2f;

  rt::Ref<OneKeyController> controller;  // the one on this object when not set
  float stickDeadZone = kDefaultDeadZone;

  // The deflection the held keys and the stick ask for now: length at most 1, zero when none is held.
  static rt::Vec2 Deflection(float deadZone);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool steering_ = false;  // keys or stick set the deflection last frame
};

}  // namespace gridblast

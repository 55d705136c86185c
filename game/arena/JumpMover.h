#pragma once
#include "game/arena/FlightLock.h"
#include "runtime/core/Component.h"
#include "runtime/core/Types.h"

namespace gridblast {

// A scripted jump to the centre of a grid cell (a tower's bomb lobbed at the player): the object
// leaps along an arc at 3 × √d units per second, with its walking, bomb placing and frog behaviour
// switched off, and this component removes itself at the landing. Whoever adds it sets `targetPos`
// before its first frame.
class JumpMover : public rt::Component {
 public:
  static constexpr float kSpeedFactor = 3.0f;
  static constexpr float kSamePosition = 0.00001f;

  rt::Vec3 targetPos{0};
  FlightLock lock;

 protected:
  void OnStart() override;

 private:
  rt::Routine Jump();
};

}  // namespace gridblast

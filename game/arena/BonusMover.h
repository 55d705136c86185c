#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Types.h"

namespace gridblast {

// Flies its bonus to the player once every enemy of the level is dead.
class BonusMover : public rt::Component {
 public:
  static constexpr float kSmoothTime = 0.3f;

  rt::Vec3 velocity{0};  // the smoothing velocity, kept from frame to frame

 protected:
  void OnUpdate() override;
};

}  // namespace gridblast

#pragma once
#include "runtime/core/Component.h"

namespace gridblast {

// Turns the portal's swirl about its vertical axis with game time, so it stands still once the round
// has ended.
class PortalSpin : public rt::Component {
 public:
  float degreesPerSecond = 30;

 protected:
  void OnUpdate() override;
};

}  // namespace gridblast

#pragma once
#include "runtime/core/Component.h"

namespace gridblast {

// The look of a travelator: its child objects (the chevrons) slide along the walkway's forward
// direction at the walkway's speed and wrap round within its cell, so the direction and the speed of
// the carrying read at a glance. Looks only; the carrying is the Travelator's.
class TravelatorChevrons : public rt::Component {
 public:
  float length = 1;  // the stretch of walkway, along its forward direction, the chevrons run over

 protected:
  void OnUpdate() override;
};

}  // namespace gridblast

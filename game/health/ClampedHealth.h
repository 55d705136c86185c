#pragma once
#include "game/health/ClampedHealthBase.h"

namespace gridblast {

// A Health whose hit points stay within 0 and the maximum, with a floating bar made for its object at
// its first frame.
class ClampedHealth : public ClampedHealthBase {
 protected:
  void OnStart() override;
};

}  // namespace gridblast

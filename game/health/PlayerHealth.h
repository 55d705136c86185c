#pragma once
#include "game/health/ClampedHealthBase.h"
#include "runtime/core/Event.h"

namespace gridblast {

// The player's Health: clamped like ClampedHealth, with its maximum taken from the health upgrade at
// the first frame and again, with a full refill, whenever that upgrade changes. The upgrade outlives
// levels, so the player leaves its event when disabled.
class PlayerHealth : public ClampedHealthBase {
 public:
  // The health upgrade's listener: the bar's full value, the maximum and the hit points all become c.
  void OnUpgradeHealth(int c);

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  rt::Subscription upgrade_;
};

}  // namespace gridblast

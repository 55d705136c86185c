#pragma once
#include "game/health/Health.h"
#include "runtime/core/Ref.h"

namespace rt {
class Template;
}

namespace gridblast {

class HealthBar;

// The player's Health: clamped like ClampedHealth, with its maximum taken from the health upgrade at
// the first frame and again, with a full refill, whenever that upgrade changes. The upgrade outlives
// levels, so the player leaves its event when disabled.
class PlayerHealth : public Health {
 public:
  rt::Template* healthBar = nullptr;  // the bar's template (data); the bar made from it is Bar()

  int HP() const override { return hp; }
  void SetHP(int value) override;

  HealthBar* Bar() const;

  // The health upgrade's listener: the bar's full value, the maximum and the hit points all become c.
  void OnUpgradeHealth(int c);

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  rt::Ref<HealthBar> bar_;
};

}  // namespace gridblast

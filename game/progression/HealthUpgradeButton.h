#pragma once
#include "game/progression/UpgradeButton.h"

namespace gridblast {

// The shop button of the maximum-health upgrade.
class HealthUpgradeButton : public UpgradeButton {
 public:
  bool EnoughMoney(int money) override;
  void ApplyBonus() override;
  void UpdatePriceText() override;
};

}  // namespace gridblast

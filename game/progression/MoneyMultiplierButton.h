#pragma once
#include "game/progression/UpgradeButton.h"

namespace gridblast {

// The shop button of the coin multiplier: its increase shows as a percentage (0.05 reads 5).
class MoneyMultiplierButton : public UpgradeButton {
 public:
  bool EnoughMoney(int money) override;
  void ApplyBonus() override;
  void UpdatePriceText() override;
};

}  // namespace gridblast

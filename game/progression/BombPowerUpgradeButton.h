#pragma once
#include "game/progression/UpgradeButton.h"

namespace gridblast {

// The shop button of the bomb power upgrade (the damage of every bomb placed).
class BombPowerUpgradeButton : public UpgradeButton {
 public:
  bool EnoughMoney(int money) override;
  void ApplyBonus() override;
  void UpdatePriceText() override;
};

}  // namespace gridblast

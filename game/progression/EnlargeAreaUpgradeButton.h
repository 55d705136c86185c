#pragma once
#include "game/progression/UpgradeButton.h"

namespace gridblast {

// The shop button of the blast-area upgrade (shown and sold like the others).
class EnlargeAreaUpgradeButton : public UpgradeButton {
 public:
  bool EnoughMoney(int money) override;
  void ApplyBonus() override;
  void UpdatePriceText() override;
};

}  // namespace gridblast

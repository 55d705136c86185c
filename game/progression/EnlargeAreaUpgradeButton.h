#pragma once
#include "game/progression/UpgradeButton.h"
#include "game/progression/UpgradeConfig.h"

namespace gridblast {

// The shop button of the blast-area upgrade (shown and sold like the others; its level label has no
// dot after "LVL").
class EnlargeAreaUpgradeButton : public IntUpgradeButton<&UpgradeConfig::EnlargeAreaUpgrade> {
 public:
  EnlargeAreaUpgradeButton() { levelPrefix = "LVL "; }
};

}  // namespace gridblast

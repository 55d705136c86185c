#include "game/progression/EnlargeAreaUpgradeButton.h"

#include <string>

#include "game/progression/UpgradeConfig.h"
#include "runtime/content/Reflect.h"

namespace gridblast {

bool EnlargeAreaUpgradeButton::EnoughMoney(int money) {
  return money >= UpgradeConfig::EnlargeAreaUpgrade().Price();
}

void EnlargeAreaUpgradeButton::ApplyBonus() {
  UpgradeConfig::EnlargeAreaUpgrade().BuyLevelUp();
}

void EnlargeAreaUpgradeButton::UpdatePriceText() {
  auto& upgrade = UpgradeConfig::EnlargeAreaUpgrade();
  FillLabels(std::to_string(upgrade.AdsValue()), upgrade.Price(), "LVL ", upgrade.Level());
}

RT_COMPONENT(EnlargeAreaUpgradeButton) {
  f.Base<UpgradeButton>();
}

}  // namespace gridblast

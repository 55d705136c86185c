#include "game/progression/HealthUpgradeButton.h"

#include <string>

#include "game/progression/UpgradeConfig.h"
#include "runtime/content/Reflect.h"

namespace gridblast {

bool HealthUpgradeButton::EnoughMoney(int money) {
  return money >= UpgradeConfig::HealthUpgrade().Price();
}

void HealthUpgradeButton::ApplyBonus() {
  UpgradeConfig::HealthUpgrade().BuyLevelUp();
}

void HealthUpgradeButton::UpdatePriceText() {
  auto& upgrade = UpgradeConfig::HealthUpgrade();
  FillLabels(std::to_string(upgrade.AdsValue()), upgrade.Price(), "LVL. ", upgrade.Level());
}

RT_COMPONENT(HealthUpgradeButton) {
  f.Base<UpgradeButton>();
}

}  // namespace gridblast

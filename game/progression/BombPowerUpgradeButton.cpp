#include "game/progression/BombPowerUpgradeButton.h"

#include <string>

#include "game/progression/UpgradeConfig.h"
#include "runtime/content/Reflect.h"

namespace gridblast {

bool BombPowerUpgradeButton::EnoughMoney(int money) {
  return money >= UpgradeConfig::PowerUpgrade().Price();
}

void BombPowerUpgradeButton::ApplyBonus() {
  UpgradeConfig::PowerUpgrade().BuyLevelUp();
}

void BombPowerUpgradeButton::UpdatePriceText() {
  auto& upgrade = UpgradeConfig::PowerUpgrade();
  FillLabels(std::to_string(upgrade.AdsValue()), upgrade.Price(), "LVL. ", upgrade.Level());
}

RT_COMPONENT(BombPowerUpgradeButton) {
  f.Base<UpgradeButton>();
}

}  // namespace gridblast

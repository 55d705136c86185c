/*
 * Ties the shared shop button to the money upgrade, whose one record answers for the price, the
 * purchase and the labels.
 */
#include "game/progression/MoneyMultiplierButton.h"

#include <fmt/format.h>

#include <string>

#include "game/progression/UpgradeConfig.h"
#include "runtime/content/Reflect.h"

namespace gridblast {
namespace {

// The shortest text that reads back as the same 32-bit float.
std::string ShortestText(float value) {
  return fmt::format("{}", value);
}

}  // namespace

bool MoneyMultiplierButton::EnoughMoney(int money) {
  return money >= UpgradeConfig::MoneyUpgrade().Price();
}

void MoneyMultiplierButton::ApplyBonus() {
  UpgradeConfig::MoneyUpgrade().BuyLevelUp();
}

void MoneyMultiplierButton::UpdatePriceText() {
  auto& upgrade = UpgradeConfig::MoneyUpgrade();
  // The product stays a 32-bit float, so 0.05 gives exactly 5 and prints as "5"; in double the
  // stored value's rounding error would show.
  float percent = upgrade.AdsValue() * 100.0f;
  FillLabels(ShortestText(percent), upgrade.Price(), "LVL. ", upgrade.Level());
}

RT_COMPONENT(MoneyMultiplierButton) {
  f.Base<UpgradeButton>();
}

}  // namespace gridblast

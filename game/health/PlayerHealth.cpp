#include "game/health/PlayerHealth.h"

#include "game/health/ClampedHealth.h"
#include "game/health/HealthBar.h"
#include "game/progression/UpgradeConfig.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"

namespace gridblast {

void PlayerHealth::SetHP(int value) {
  Health::SetHP(ClampedHealth::Clamp(value, MaxHp()));
}

HealthBar* PlayerHealth::Bar() const {
  return bar_.Get();
}

void PlayerHealth::OnStart() {
  // From the initial 1 hit point to the full maximum: this raises OnHeal before any bar listens.
  int m = UpgradeConfig::HealthUpgrade().Value();
  SetMaxHp(m);
  bar_ = ClampedHealth::MakeBar(healthBar, *this, m);
  UpgradeConfig::HealthUpgrade().OnChangeValue.Add(this, &PlayerHealth::OnUpgradeHealth);
}

void PlayerHealth::OnDisable() {
  ClampedHealth::HideBar(bar_);
  UpgradeConfig::HealthUpgrade().OnChangeValue.Remove(this, &PlayerHealth::OnUpgradeHealth);
}

void PlayerHealth::OnUpgradeHealth(int c) {
  if (HealthBar* bar = bar_.Get()) bar->maxValue = c;
  SetMaxHp(c);
}

RT_COMPONENT(PlayerHealth) {
  f.Base<Health>();
  f.Field("healthBar", &PlayerHealth::healthBar);
}

}  // namespace gridblast

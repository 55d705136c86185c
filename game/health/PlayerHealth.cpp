#include "game/health/PlayerHealth.h"

#include "game/health/HealthBar.h"
#include "game/progression/UpgradeConfig.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"

namespace gridblast {

void PlayerHealth::OnStart() {
  // From the initial 1 hit point to the full maximum: this raises OnHeal before any bar listens.
  int m = UpgradeConfig::HealthUpgrade().Value();
  SetMaxHp(m);
  MakeBar(m);
  upgrade_ = UpgradeConfig::HealthUpgrade().OnChangeValue.Subscribe(this, &PlayerHealth::OnUpgradeHealth);
}

void PlayerHealth::OnDisable() {
  ClampedHealthBase::OnDisable();
  upgrade_.Reset();
}

void PlayerHealth::OnUpgradeHealth(int c) {
  if (HealthBar* bar = Bar()) bar->maxValue = c;
  SetMaxHp(c);
}

RT_COMPONENT(PlayerHealth) {
  f.Base<Health>();
  f.Field("healthBar", &PlayerHealth::healthBar);
}

}  // namespace gridblast

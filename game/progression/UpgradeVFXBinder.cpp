/*
 * Replays one particle effect on upgrade events: enabling the component subscribes PlayEffect to
 * the three upgrades with whole-number values, and disabling drops those subscriptions.
 */
#include "game/progression/UpgradeVFXBinder.h"

#include "game/progression/UpgradeConfig.h"
#include "runtime/content/Reflect.h"
#include "runtime/render/ParticleSystem.h"

namespace gridblast {

void UpgradeVFXBinder::OnEnable() {
  upgrades_.push_back(
      UpgradeConfig::PowerUpgrade().OnChangeValue.Subscribe(this, &UpgradeVFXBinder::PlayEffect));
  upgrades_.push_back(
      UpgradeConfig::EnlargeAreaUpgrade().OnChangeValue.Subscribe(this, &UpgradeVFXBinder::PlayEffect));
  upgrades_.push_back(
      UpgradeConfig::HealthUpgrade().OnChangeValue.Subscribe(this, &UpgradeVFXBinder::PlayEffect));
}

void UpgradeVFXBinder::OnDisable() {
  // Destroying the held subscriptions ends them; without this, enabling again would make one
  // change play the effect twice.
  upgrades_.clear();
}

void UpgradeVFXBinder::PlayEffect(int) {
  if (rt::ParticleSystem* effect = ps.Get()) effect->Play();
}

RT_COMPONENT(UpgradeVFXBinder) {
  f.Field("ps", &UpgradeVFXBinder::ps);
  f.Operation("PlayEffect", &UpgradeVFXBinder::PlayEffect);
}

}  // namespace gridblast

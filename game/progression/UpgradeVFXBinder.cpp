#include "game/progression/UpgradeVFXBinder.h"

#include "game/progression/UpgradeConfig.h"
#include "runtime/content/Reflect.h"
#include "runtime/render/ParticleSystem.h"

namespace gridblast {

void UpgradeVFXBinder::OnEnable() {
  UpgradeConfig::PowerUpgrade().OnChangeValue.Add(this, &UpgradeVFXBinder::PlayEffect);
  UpgradeConfig::EnlargeAreaUpgrade().OnChangeValue.Add(this, &UpgradeVFXBinder::PlayEffect);
  UpgradeConfig::HealthUpgrade().OnChangeValue.Add(this, &UpgradeVFXBinder::PlayEffect);
}

void UpgradeVFXBinder::OnDisable() {
  UpgradeConfig::PowerUpgrade().OnChangeValue.Remove(this, &UpgradeVFXBinder::PlayEffect);
  UpgradeConfig::EnlargeAreaUpgrade().OnChangeValue.Remove(this, &UpgradeVFXBinder::PlayEffect);
  UpgradeConfig::HealthUpgrade().OnChangeValue.Remove(this, &UpgradeVFXBinder::PlayEffect);
}

void UpgradeVFXBinder::PlayEffect(int) {
  if (rt::ParticleSystem* effect = ps.Get()) effect->Play();
}

RT_COMPONENT(UpgradeVFXBinder) {
  f.Field("ps", &UpgradeVFXBinder::ps);
  f.Operation("PlayEffect", &UpgradeVFXBinder::PlayEffect);
}

}  // namespace gridblast

#include "game/health/ClampedHealthBase.h"

#include "game/health/HealthBar.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Template.h"

namespace gridblast {

void ClampedHealthBase::SetHP(int value) {
  Health::SetHP(Clamp(value, MaxHp()));
}

HealthBar* ClampedHealthBase::Bar() const {
  return bar_.Get();
}

void ClampedHealthBase::MakeBar(int maxValue) {
  if (!healthBar) return;
  // No parent: the bar moves itself under the canvas at its first frame.
  HealthBar* bar = rt::Instantiate(*healthBar).GetComponent<HealthBar>();
  if (!bar) return;
  bar->target = Object().Self();
  bar->maxValue = maxValue;
  bar_ = bar->SelfAs<HealthBar>();
  // Held by handle: a bar destroyed before its holder is simply skipped.
  onHealthChanged.Add([ref = bar_](int value) {
    if (HealthBar* b = ref.Get()) b->SetHealthInfo(value);
  });
}

void ClampedHealthBase::OnDisable() {
  if (HealthBar* b = bar_.Get()) b->Object().SetActive(false);
}

}  // namespace gridblast

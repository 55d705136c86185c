#include "game/health/ClampedHealth.h"

#include "game/health/HealthBar.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"

namespace gridblast {

void ClampedHealth::SetHP(int value) {
  Health::SetHP(Clamp(value, MaxHp()));
}

HealthBar* ClampedHealth::Bar() const {
  return bar_.Get();
}

rt::Ref<HealthBar> ClampedHealth::MakeBar(rt::Template* barTemplate, Health& holder, int maxValue) {
  if (!barTemplate) return {};
  // No parent: the bar moves itself under the canvas at its first frame.
  HealthBar* bar = rt::Instantiate(*barTemplate).GetComponent<HealthBar>();
  if (!bar) return {};
  bar->target = holder.Object().Self();
  bar->maxValue = maxValue;
  rt::Ref<HealthBar> ref = bar->SelfAs<HealthBar>();
  // Held by handle: a bar destroyed before its holder is simply skipped.
  holder.onHealthChanged.Add([ref](int value) {
    if (HealthBar* b = ref.Get()) b->SetHealthInfo(value);
  });
  return ref;
}

void ClampedHealth::HideBar(const rt::Ref<HealthBar>& bar) {
  if (HealthBar* b = bar.Get()) b->Object().SetActive(false);
}

void ClampedHealth::OnStart() {
  bar_ = MakeBar(healthBar, *this, MaxHp());
}

void ClampedHealth::OnDisable() {
  HideBar(bar_);
}

RT_COMPONENT(ClampedHealth) {
  f.Base<Health>();
  f.Field("healthBar", &ClampedHealth::healthBar);
}

}  // namespace gridblast

#include "game/health/ClampedHealth.h"

#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"

namespace gridblast {

void ClampedHealth::OnStart() {
  // Enemies set their maximum on creation, so the bar is made full.
  MakeBar(MaxHp());
}

RT_COMPONENT(ClampedHealth) {
  f.Base<Health>();
  f.Field("healthBar", &ClampedHealth::healthBar);
}

}  // namespace gridblast

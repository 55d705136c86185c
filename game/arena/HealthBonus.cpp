/*
 * Adds a share of the target's maximum hit points to its current ones, then destroys the bonus
 * object, even when the target has no Health.
 */
#include "game/arena/HealthBonus.h"

#include <fmt/format.h>

#include "game/health/Health.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"

namespace gridblast {

void HealthBonus::ApplyBonus(rt::SceneObject& target) {
  // With a maximum of 50 and the default 0.25, 12.5 becomes 12 points.
  if (auto* health = target.GetComponent<Health>())
    // Truncated; the player's own health keeps the sum within its maximum.
    health->SetHP(health->HP() + static_cast<int>(healthPercent * static_cast<float>(health->MaxHp())));
  Object().Owner().Destroy(Object());
}

bool HealthBonus::Validate(std::string& error) const {
  // Both ends pass; a NaN fails the comparisons and is refused.
  if (healthPercent >= 0 && healthPercent <= 1) return true;
  error = fmt::format("healthPercent: {} is outside 0 to 1", healthPercent);
  return false;
}

RT_COMPONENT(HealthBonus) {
  f.Base<Bonus>();
  f.Field("healthPercent", &HealthBonus::healthPercent);
}

}  // namespace gridblast

/*
 * Announces a new health figure, even an unchanged one, before storing it, so a subscriber can
 * still compute the difference.
 */
#include "game/foundation/CharacterSettings.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

void CharacterSettings::SetHealth(int value) {
  OnHealthChanged.Invoke(value);
  health = value;
}

RT_ASSET(CharacterSettings) {
  f.Field("speed", &CharacterSettings::speed);
  f.Field("health", &CharacterSettings::health);
}

}  // namespace gridblast

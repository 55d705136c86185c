/*
 * Replaces the source of the inherited statistics: they are read from BigZombieSettings and handed
 * to ApplySetting.
 */
#include "game/enemies/BigZombieAI.h"

#include "game/enemies/BigZombieSettings.h"
#include "game/foundation/Scriptables.h"
#include "runtime/content/Reflect.h"

namespace gridblast {

void BigZombieAI::ApplyParameters() {
  auto* settings = Scriptables::GetScriptable<BigZombieSettings>();
  if (!settings) return;
  // A level outside the list yields no record, and the current values stay.
  if (auto current = settings->CurrentSetting()) ApplySetting(*current);
}

RT_COMPONENT(BigZombieAI) {
  f.Base<ZombieAI>();
}

}  // namespace gridblast

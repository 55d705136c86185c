/*
 * Describes the ghost's statistics record and settings asset by field name, with the drifting and
 * closing-in speeds as separate entries and one record type for default and additions alike.
 */
#include "game/enemies/GhostSettings.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

RT_RECORD(GhostSettings::Setting) {
  f.Field("speed", &GhostSettings::Setting::speed);
  f.Field("nearSpeed", &GhostSettings::Setting::nearSpeed);
  f.Field("damage", &GhostSettings::Setting::damage);
  f.Field("attackDelay", &GhostSettings::Setting::attackDelay);
  f.Field("health", &GhostSettings::Setting::health);
}

RT_ASSET(GhostSettings) {
  f.Field("_defaultSetting", &GhostSettings::_defaultSetting);
  f.Field("_perLevelSettingsAddition", &GhostSettings::_perLevelSettingsAddition);
}

}  // namespace gridblast

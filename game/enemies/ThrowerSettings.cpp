/*
 * Lists the bomb tower's three statistics by name, then the asset that combines a default record
 * with a list of additions of the same type.
 */
#include "game/enemies/ThrowerSettings.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

RT_RECORD(ThrowerSettings::Setting) {
  f.Field("attackDelay", &ThrowerSettings::Setting::attackDelay);
  f.Field("damage", &ThrowerSettings::Setting::damage);
  f.Field("health", &ThrowerSettings::Setting::health);
}

RT_ASSET(ThrowerSettings) {
  f.Field("_defaultSetting", &ThrowerSettings::_defaultSetting);
  f.Field("_perLevelSettingsAddition", &ThrowerSettings::_perLevelSettingsAddition);
}

}  // namespace gridblast

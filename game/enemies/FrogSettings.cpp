/*
 * Names the fields of the frog's statistics record and of the asset holding it, where one record
 * description covers both the default and every per-level addition.
 */
#include "game/enemies/FrogSettings.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

RT_RECORD(FrogSettings::Setting) {
  f.Field("damage", &FrogSettings::Setting::damage);
  f.Field("rotationSpeed", &FrogSettings::Setting::rotationSpeed);
  f.Field("jumpSpeed", &FrogSettings::Setting::jumpSpeed);
  f.Field("health", &FrogSettings::Setting::health);
}

RT_ASSET(FrogSettings) {
  f.Field("_defaultSetting", &FrogSettings::_defaultSetting);
  f.Field("_perLevelSettingsAddition", &FrogSettings::_perLevelSettingsAddition);
}

}  // namespace gridblast

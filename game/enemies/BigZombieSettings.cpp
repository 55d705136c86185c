/*
 * Registers the record's and the asset's fields by name for reflection, the record first because
 * the asset is built from it.
 */
#include "game/enemies/BigZombieSettings.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

RT_RECORD(BigZombieSettings::Setting) {
  f.Field("speed", &BigZombieSettings::Setting::speed);
  f.Field("damage", &BigZombieSettings::Setting::damage);
  f.Field("attackDelay", &BigZombieSettings::Setting::attackDelay);
  f.Field("health", &BigZombieSettings::Setting::health);
}

// One default record and a list of the same type, so additions carry the four fields named above.
RT_ASSET(BigZombieSettings) {
  f.Field("_defaultSetting", &BigZombieSettings::_defaultSetting);
  f.Field("_perLevelSettingsAddition", &BigZombieSettings::_perLevelSettingsAddition);
}

}  // namespace gridblast

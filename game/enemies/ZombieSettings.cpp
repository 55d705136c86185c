/*
 * Binds the four statistics of a settings record and the two fields of the asset itself to the
 * names content data uses; zombies copy such a record when created.
 */
#include "game/enemies/ZombieSettings.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

RT_RECORD(ZombieSettings::Setting) {
  f.Field("speed", &ZombieSettings::Setting::speed);
  f.Field("damage", &ZombieSettings::Setting::damage);
  f.Field("attackDelay", &ZombieSettings::Setting::attackDelay);
  f.Field("health", &ZombieSettings::Setting::health);
}

RT_ASSET(ZombieSettings) {
  f.Field("_defaultSetting", &ZombieSettings::_defaultSetting);
  f.Field("_perLevelSettingsAddition", &ZombieSettings::_perLevelSettingsAddition);
}

}  // namespace gridblast

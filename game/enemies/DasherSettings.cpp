/*
 * Gives the dasher's statistics record and its settings asset their field names; the default and
 * the per-level additions share one record type, so the single list of six fields describes both.
 */
#include "game/enemies/DasherSettings.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

RT_RECORD(DasherSettings::Setting) {
  f.Field("speed", &DasherSettings::Setting::speed);
  f.Field("dashSpeed", &DasherSettings::Setting::dashSpeed);
  f.Field("dashTime", &DasherSettings::Setting::dashTime);
  f.Field("damage", &DasherSettings::Setting::damage);
  f.Field("attackDelay", &DasherSettings::Setting::attackDelay);
  f.Field("health", &DasherSettings::Setting::health);
}

RT_ASSET(DasherSettings) {
  f.Field("_defaultSetting", &DasherSettings::_defaultSetting);
  f.Field("_perLevelSettingsAddition", &DasherSettings::_perLevelSettingsAddition);
}

}  // namespace gridblast

/*
 * Lists the bomb asset's five fields under the names that content data uses for them, and holds no
 * other logic.
 */
#include "game/foundation/BombSettings.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

RT_ASSET(BombSettings) {
  f.Field("plantTime", &BombSettings::plantTime);
  f.Field("timeToExplosion", &BombSettings::timeToExplosion);
  f.Field("explosionDistance", &BombSettings::explosionDistance);
  f.Field("maxBombCount", &BombSettings::maxBombCount);
  f.Field("damage", &BombSettings::damage);
}

}  // namespace gridblast

/*
 * Registers the button for content, with UpgradeButton's registration as its base.
 */
#include "game/progression/BombPowerUpgradeButton.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

RT_COMPONENT(BombPowerUpgradeButton) {
  f.Base<UpgradeButton>();
}

}  // namespace gridblast

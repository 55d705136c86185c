/*
 * Registers the button for content, with UpgradeButton's registration as its base.
 */
#include "game/progression/HealthUpgradeButton.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

RT_COMPONENT(HealthUpgradeButton) {
  f.Base<UpgradeButton>();
}

}  // namespace gridblast

/*
 * Registers the button for content, with UpgradeButton's registration as its base.
 */
#include "game/progression/EnlargeAreaUpgradeButton.h"

#include "runtime/content/Reflect.h"

namespace gridblast {

RT_COMPONENT(EnlargeAreaUpgradeButton) {
  f.Base<UpgradeButton>();
}

}  // namespace gridblast

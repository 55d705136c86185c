#pragma once
#include "game/progression/UpgradeButton.h"
#include "game/progression/UpgradeConfig.h"

namespace gridblast {

// The shop button of the maximum-health upgrade.
class HealthUpgradeButton : public IntUpgradeButton<&UpgradeConfig::HealthUpgrade> {};

}  // namespace gridblast

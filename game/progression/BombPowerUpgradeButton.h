#pragma once
#include "game/progression/UpgradeButton.h"
#include "game/progression/UpgradeConfig.h"

namespace gridblast {

// The shop button of the bomb power upgrade (the damage of every bomb placed).
class BombPowerUpgradeButton : public IntUpgradeButton<&UpgradeConfig::PowerUpgrade> {};

}  // namespace gridblast

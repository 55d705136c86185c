#pragma once
#include <optional>
#include <vector>

#include "game/enemies/LevelStatistics.h"
#include "runtime/content/SettingsAsset.h"

namespace gridblast {

// The big zombie's statistics: a default record and one addition for each level of the list.
class BigZombieSettings : public rt::SettingsAsset {
 public:
  struct Setting {
    float speed = 0;      // walking speed, units per second
    int damage = 0;       // hit points taken per melee hit
    int attackDelay = 0;  // pause after each hit, in whole seconds
    int health = 0;       // maximum hit points

    // Field by field and unclamped: an addition with negative fields lowers the statistics.
    Setting operator+(const Setting& o) const {
      return {speed + o.speed, damage + o.damage, attackDelay + o.attackDelay, health + o.health};
    }
  };

  Setting _defaultSetting;
  std::vector<Setting> _perLevelSettingsAddition;  // entry i belongs to the level at position i

  // The statistics of the level being played, recomputed at every read; nothing outside the list.
  std::optional<Setting> CurrentSetting() const {
    return StatisticsOfLevel(_defaultSetting, _perLevelSettingsAddition);
  }
};

}  // namespace gridblast

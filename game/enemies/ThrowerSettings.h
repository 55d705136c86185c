#pragma once
#include <optional>
#include <vector>

#include "game/enemies/LevelStatistics.h"
#include "runtime/content/SettingsAsset.h"

namespace gridblast {

// The bomb tower's statistics: a default record and one addition for each level of the list.
class ThrowerSettings : public rt::SettingsAsset {
 public:
  struct Setting {
    float attackDelay = 0;  // pause between releasing one bomb and taking up the next, seconds
    int damage = 0;         // the damage of each bomb the tower throws
    int health = 0;         // maximum hit points

    // Field by field and unclamped: an addition with negative fields lowers the statistics.
    Setting operator+(const Setting& o) const {
      return {attackDelay + o.attackDelay, damage + o.damage, health + o.health};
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

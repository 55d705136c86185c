#pragma once
#include <optional>
#include <vector>

#include "game/enemies/LevelStatistics.h"
#include "runtime/content/SettingsAsset.h"

namespace gridblast {

// The dasher's statistics: a default record and one addition for each level of the list.
class DasherSettings : public rt::SettingsAsset {
 public:
  struct Setting {
    float speed = 0;        // walking speed, units per second
    float dashSpeed = 0;    // charging speed, units per second
    float dashTime = 0;     // longest duration of a charge, seconds
    int damage = 0;         // hit points taken per hit
    float attackDelay = 0;  // stand-still time after a charge, seconds
    int health = 0;         // maximum hit points

    // Field by field and unclamped: an addition with negative fields lowers the statistics.
    Setting operator+(const Setting& o) const {
      return {speed + o.speed,   dashSpeed + o.dashSpeed,     dashTime + o.dashTime,
              damage + o.damage, attackDelay + o.attackDelay, health + o.health};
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

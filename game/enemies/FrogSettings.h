#pragma once
#include <optional>
#include <vector>

#include "game/enemies/LevelStatistics.h"
#include "runtime/content/SettingsAsset.h"

namespace gridblast {

// The frog's statistics: a default record and one addition for each level of the list.
class FrogSettings : public rt::SettingsAsset {
 public:
  struct Setting {
    int damage = 0;           // hit points taken per hit
    float rotationSpeed = 0;  // turning speed
    float jumpSpeed = 0;      // jumping speed
    int health = 0;           // maximum hit points

    // Field by field and unclamped: an addition with negative fields lowers the statistics.
    Setting operator+(const Setting& o) const {
      return {damage + o.damage, rotationSpeed + o.rotationSpeed, jumpSpeed + o.jumpSpeed, health + o.health};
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

#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "game/progression/Levels.h"

namespace gridblast {

// The statistics an enemy kind has in the level being played: its default record plus the one addition
// that belongs to the level's position in the list. The additions are not summed over earlier levels,
// so entry 0 is the first level's own. A scene outside the list, or a list of additions too short for
// the level, has no statistics: the enemy then keeps what its components already hold.
template <class Setting>
std::optional<Setting> StatisticsOfLevel(const Setting& defaultSetting,
                                         const std::vector<Setting>& additions) {
  int i = Levels::RegisteredCurrentLevelIndex();
  if (i < 0 || static_cast<std::size_t>(i) >= additions.size()) return std::nullopt;
  return defaultSetting + additions[static_cast<std::size_t>(i)];
}

}  // namespace gridblast

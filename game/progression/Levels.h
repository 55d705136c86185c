#pragma once
#include <string>
#include <vector>

#include "runtime/content/SettingsAsset.h"

namespace gridblast {

// The level scenes in play order and the player's progress through them. The progress lives only in
// the saved settings and is read afresh on every access; which level is being played is derived from
// the active scene.
class Levels : public rt::SettingsAsset {
 public:
  static constexpr const char* kLastLevelKey = "LastLevel";
  static constexpr const char* kLevelsCountKey = "LevelsCount";

  std::vector<std::string> levels;  // scene names in play order

  // The index of the level to load next, as stored.
  int LastLevel() const;
  // Stores `value` clamped to the list, so after the last level the last one is played again.
  void SetLastLevel(int value);
  // How many times LoadLastLevel has run since the saved settings were cleared.
  int LevelsCount() const;
  void SetLevelsCount(int value);

  std::string CurrentLevelName() const;
  // The first entry naming the active scene; -1 when the scene is not in the list.
  int CurrentLevelIndex() const;
  // CurrentLevelIndex of the level list found in the settings registry, read afresh at every call; -1
  // when no level list is registered.
  static int RegisteredCurrentLevelIndex();
  // The level LoadLastLevel loads. A stored index beyond a list that has become shorter names the last
  // level.
  std::string LastLevelName() const;
  // Loads LastLevelName in place of the current level and counts the load before the level runs.
  void LoadLastLevel();

  // An index past the end wraps to the first level; a negative one gives the first level too.
  std::string GetLevelNameByIndex(int index) const;
  int GetLevelIndexByName(const std::string& name) const;

  // The content check refuses a list without levels, entries without a name and names of scenes that
  // the content folder does not have.
  bool Validate(std::string& error) const override;
};

}  // namespace gridblast

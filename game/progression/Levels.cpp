/*
 * Keeps the player's progress through a list of level scenes and turns it into scene loads. The
 * saved settings hold the index to load next and a count of loads, while the level being played is
 * found by looking up the active scene's name in the list. Reading a level name clamps the stored
 * index again, because the list may have changed since it was written.
 */
#include "game/progression/Levels.h"

#include <algorithm>

#include "game/foundation/Scriptables.h"
#include "runtime/content/NameHint.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/storage/StoredSettings.h"

namespace gridblast {
namespace {

int Count(const std::vector<std::string>& list) {
  return static_cast<int>(list.size());
}

}  // namespace

int Levels::LastLevel() const {
  return rt::StoredSettings::GetInt(kLastLevelKey);
}

void Levels::SetLastLevel(int value) {
  // An empty list would make the upper bound -1, and std::clamp is undefined when that lies below
  // the lower bound, so it is held at 0. With 5 levels, storing 5 keeps 4.
  int last = std::max(Count(levels) - 1, 0);
  rt::StoredSettings::SetInt(kLastLevelKey, std::clamp(value, 0, last));
}

int Levels::LevelsCount() const {
  return rt::StoredSettings::GetInt(kLevelsCountKey);
}

void Levels::SetLevelsCount(int value) {
  rt::StoredSettings::SetInt(kLevelsCountKey, value);
}

std::string Levels::CurrentLevelName() const {
  // Without a current Runtime the name is empty. A validated list has no empty entry, so the index
  // lookup then gives -1.
  return rt::Runtime::HasCurrent() ? rt::Scenes::ActiveName() : std::string();
}

int Levels::RegisteredCurrentLevelIndex() {
  auto* levels = Scriptables::GetScriptable<Levels>();
  return levels ? levels->CurrentLevelIndex() : -1;
}

int Levels::CurrentLevelIndex() const {
  return GetLevelIndexByName(CurrentLevelName());
}

std::string Levels::LastLevelName() const {
  if (levels.empty()) return {};
  return levels[std::clamp(LastLevel(), 0, Count(levels) - 1)];
}

void Levels::LoadLastLevel() {
  if (levels.empty()) {
    rt::log::Error("Levels '{}': the level list is empty, so there is no level to load", Path());
    return;
  }
  rt::Scenes::Load(LastLevelName());
  // The load itself happens at the end of the frame, so the new level's components see the new count.
  SetLevelsCount(LevelsCount() + 1);
}

std::string Levels::GetLevelNameByIndex(int index) const {
  if (levels.empty()) return {};
  // With 5 levels, index 5 gives entry 0 here, while -2 passes on and is clamped to entry 0 below.
  if (index >= Count(levels)) return levels[0];
  return levels[std::clamp(index, 0, Count(levels) - 1)];
}

int Levels::GetLevelIndexByName(const std::string& name) const {
  auto it = std::find(levels.begin(), levels.end(), name);
  return it == levels.end() ? -1 : static_cast<int>(it - levels.begin());
}

// Stops at the first problem. Empty names are looked for before files, so that such an entry gets
// its own message and not one about a missing scene.
bool Levels::Validate(std::string& error) const {
  if (levels.empty()) {
    error = "levels: the list is empty; the game needs at least one level scene";
    return false;
  }
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i].empty()) {
      error = fmt::format("levels[{}]: the scene name is empty", i);
      return false;
    }
  // A missing scene would only show when the player reaches it, as a level that never comes up.
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (!rt::SceneLoader::HasFile(levels[i])) {
      error =
          fmt::format("levels[{}]: no scene named '{}': there is no {}/{}.json{}", i, levels[i],
                      rt::SceneLoader::kFolder, levels[i], rt::NameHint(levels[i], rt::SceneLoader::Names()));
      return false;
    }
  return true;
}

RT_ASSET(Levels) {
  f.Field("levels", &Levels::levels);
}

}  // namespace gridblast

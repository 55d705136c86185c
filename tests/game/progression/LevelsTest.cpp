/*
 * Exercises Levels, which pairs an ordered list of scene names with progress kept in
 * StoredSettings: the index of the last level and a count of level loads. One fixture runs it
 * against scenes registered in code, where LoadLastLevel requests a scene and the next Frame makes
 * it active. The other writes level lists as JSON into a temporary content root and loads them as
 * assets, to see which lists are accepted and what error a refused one gives. The store and the
 * content root are shared by the whole process, so the fixtures reset or restore them.
 */
#include "game/progression/Levels.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/content/Content.h"
#include "runtime/core/Component.h"
#include "runtime/core/Runtime.h"
#include "runtime/storage/StoredSettings.h"
#include "tests/support/TempDirectory.h"

namespace gridblast {
namespace {

// Notes the load counter as the level's components see it when they come up.
class CountReader : public rt::Component {
 public:
  // Static because each scene load creates a new CountReader, while the readings have to outlast
  // them all. It also outlives a test, so SetUp clears it.
  static inline std::vector<int> seen;

 protected:
  void OnCreate() override { seen.push_back(rt::StoredSettings::GetInt(Levels::kLevelsCountKey)); }
};

// Five level scenes built in code, on a fresh store.
class LevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is replaced before "Startup" loads, because that scene's CountReader reads it at
    // once. This is why the first value in `seen` is 0.
    rt::StoredSettings::UseInMemory();
    CountReader::seen.clear();
    levels.levels = {"Level1", "Level2", "Level3", "Level4", "Level5"};
    for (const char* name : {"Level1", "Level2", "Level3", "Level4", "Level5", "Startup", "A", "B", "a"})
      runtime.RegisterScene(name,
                            [](rt::Runtime& r) { r.CreateObject("Level").AddComponent<CountReader>(); });
    ASSERT_TRUE(runtime.LoadSceneNow("Startup"));
  }
  void TearDown() override { rt::StoredSettings::UseInMemory(); }

  rt::Runtime runtime;
  Levels levels;
};

// Five levels give valid indexes 0 to 4, so 7 is stored as 4 and -3 as 0. Reading the raw key as
// well shows that the clamp happens on writing, not only in the getter.
TEST_F(LevelsTest, LastLevelIsClampedToTheListWhenStored) {
  struct Case {
    int value;
    int stored;
  } const cases[] = {{7, 4}, {-3, 0}, {0, 0}, {2, 2}, {4, 4}, {5, 4}, {INT_MAX, 4}, {INT_MIN, 0}};
  for (auto& c : cases) {
    levels.SetLastLevel(c.value);
    EXPECT_EQ(levels.LastLevel(), c.stored) << c.value;
    EXPECT_EQ(rt::StoredSettings::GetInt("LastLevel"), c.stored) << c.value;
  }
}

TEST_F(LevelsTest, AWinAtTheLastLevelStaysThereAndReloadsIt) {
  levels.SetLastLevel(4);
  // 4 + 1 = 5 is past the end and is clamped back to 4, so the load below asks for "Level5" again.
  levels.SetLastLevel(levels.LastLevel() + 1);  // the portal's step on a win
  EXPECT_EQ(levels.LastLevel(), 4);
  levels.LoadLastLevel();
  runtime.Frame();
  EXPECT_EQ(runtime.ActiveSceneName(), "Level5");
  EXPECT_EQ(levels.CurrentLevelIndex(), 4);
}

// This is no modulo: 99 % 5 would be 4, "Level5", yet the result is "Level1". An index outside the
// list on either side gives the first name.
TEST_F(LevelsTest, GetLevelNameByIndexWrapsPastTheEndToTheFirst) {
  struct Case {
    int index;
    const char* name;
  } const cases[] = {{5, "Level1"}, {99, "Level1"}, {-1, "Level1"},
                     {4, "Level5"}, {0, "Level1"},  {2, "Level3"}};
  for (auto& c : cases) EXPECT_EQ(levels.GetLevelNameByIndex(c.index), c.name) << c.index;
}

TEST_F(LevelsTest, AFreshStoreLoadsTheFirstLevelAndCountsEveryLoad) {
  EXPECT_EQ(levels.LastLevel(), 0);
  EXPECT_EQ(levels.LevelsCount(), 0);
  levels.LoadLastLevel();
  // The count rises when the load is requested, before the Frame that brings the scene up. That
  // order lets the level's own components read a count that includes the current load.
  EXPECT_EQ(levels.LevelsCount(), 1);
  runtime.Frame();
  EXPECT_EQ(runtime.ActiveSceneName(), "Level1");

  levels.LoadLastLevel();  // a lost round retries the same level
  runtime.Frame();
  EXPECT_EQ(runtime.ActiveSceneName(), "Level1");
  EXPECT_EQ(levels.LevelsCount(), 2);
  // Each level came up already counting its own load.
  EXPECT_EQ(CountReader::seen, (std::vector<int>{0, 1, 2}));
}

TEST_F(LevelsTest, NamesMatchExactlyAndTheFirstEntryWins) {
  // "A" stands at 0 and 2, and lookups must give 0. A scene missing from the list, or one
  // differing only in case or by a trailing space, gives -1.
  levels.levels = {"A", "B", "A"};
  struct Case {
    const char* active;
    int index;
  } const cases[] = {{"A", 0}, {"a", -1}, {"B", 1}, {"Startup", -1}};
  for (auto& c : cases) {
    ASSERT_TRUE(runtime.LoadSceneNow(c.active));
    EXPECT_EQ(levels.CurrentLevelName(), c.active);
    EXPECT_EQ(levels.CurrentLevelIndex(), c.index) << c.active;
    EXPECT_EQ(levels.GetLevelIndexByName(c.active), c.index) << c.active;
  }
  EXPECT_EQ(levels.GetLevelIndexByName(""), -1);
  EXPECT_EQ(levels.GetLevelIndexByName("A "), -1);
}

// The getter returns the raw stored number, while the name lookup clamps it: a stored 9 reads back
// as 9 but names index 4, "Level5". GetLevelNameByIndex would turn the same 9 into "Level1", so
// the two lookups are not interchangeable.
TEST_F(LevelsTest, AStoredIndexBeyondAShortenedListLoadsTheLastLevel) {
  struct Case {
    int stored;
    const char* loaded;
  } const cases[] = {{9, "Level5"}, {5, "Level5"}, {-2, "Level1"}};
  for (auto& c : cases) {
    rt::StoredSettings::SetInt("LastLevel", c.stored);  // written when the list was longer
    EXPECT_EQ(levels.LastLevel(), c.stored);
    EXPECT_EQ(levels.LastLevelName(), c.loaded) << c.stored;
    levels.LoadLastLevel();
    runtime.Frame();
    EXPECT_EQ(runtime.ActiveSceneName(), c.loaded) << c.stored;
  }
}

// The store is changed behind the object's back here. A value cached in Levels would still name
// "Level4" after the key is set to 1.
TEST_F(LevelsTest, ProgressIsReadFromTheStoreEveryTime) {
  levels.SetLastLevel(3);
  levels.SetLevelsCount(12);
  EXPECT_EQ(levels.LastLevelName(), "Level4");
  rt::StoredSettings::SetInt("LastLevel", 1);
  EXPECT_EQ(levels.LastLevelName(), "Level2");
  rt::StoredSettings::DeleteAll();  // the tuning panel's clear-all
  EXPECT_EQ(levels.LastLevel(), 0);
  EXPECT_EQ(levels.LevelsCount(), 0);
}

TEST_F(LevelsTest, TheContentCheckRefusesAListWithoutLevels) {
  struct Case {
    std::vector<std::string> list;
    bool valid;
    const char* error;
  } const cases[] = {
      {{}, false, "levels: the list is empty; the game needs at least one level scene"},
      {{"Level1"}, true, ""},
      {{"Level1", ""}, false, "levels[1]: the scene name is empty"},
  };
  for (auto& c : cases) {
    Levels l;
    l.levels = c.list;
    std::string error;
    EXPECT_EQ(l.Validate(error), c.valid) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(LevelsTest, AnEmptyListAtRunTimeLoadsNothingAndCountsNothing) {
  // With no entries there is no index to clamp to, so storing 3 still reads as 0 and names come
  // back empty. The load request must leave both the active scene and the counter alone.
  Levels empty;
  empty.SetLastLevel(3);
  EXPECT_EQ(empty.LastLevel(), 0);
  EXPECT_EQ(empty.LastLevelName(), "");
  EXPECT_EQ(empty.GetLevelNameByIndex(0), "");
  empty.LoadLastLevel();
  runtime.Frame();
  EXPECT_EQ(runtime.ActiveSceneName(), "Startup");
  EXPECT_EQ(empty.LevelsCount(), 0);
}

// A content folder of its own, with the level lists given as files.
class LevelsDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old root has to be read before SetRoot replaces it, or TearDown would have nothing to go
    // back to.
    oldRoot = rt::Content::Root();
    std::filesystem::create_directories(dir.Path() / "Settings");
    rt::Content::SetRoot(dir.Path().string());
  }
  void TearDown() override { rt::Content::SetRoot(oldRoot); }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test loads it.
    std::ofstream(dir.Path() / "Settings" / (name + ".json")) << text;
  }
  // Loading a list checks that each named scene has a file, so a test creates those it means to be
  // found. An empty JSON object is enough, as the scenes are never loaded here.
  void WriteScenes(const std::vector<std::string>& names) {
    std::filesystem::create_directories(dir.Path() / "scenes");
    for (auto& name : names) std::ofstream(dir.Path() / "scenes" / (name + ".json")) << "{}";
  }
  // Returns null when the asset is refused, with the reasons in `errors`. The text put in
  // `problem` is dropped, so tests judge by `errors` alone.
  rt::Asset* Load(const std::string& name, std::vector<std::string>& errors) {
    std::string problem;
    return rt::Content::LoadAsset(typeid(Levels), "Settings/" + name, problem, errors);
  }

  gbtest::TempDirectory dir;
  std::string oldRoot;
};

TEST_F(LevelsDataTest, TheListComesFromData) {
  WriteScenes({"Tutorial1", "Tutorial2", "Level1"});
  Write("Levels", R"({"type": "Levels", "levels": ["Tutorial1", "Tutorial2", "Level1"]})");
  std::vector<std::string> errors;
  auto* levels = dynamic_cast<Levels*>(Load("Levels", errors));
  ASSERT_NE(levels, nullptr) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(levels->levels, (std::vector<std::string>{"Tutorial1", "Tutorial2", "Level1"}));
}

TEST_F(LevelsDataTest, AListThatCannotBePlayedIsRefusedWithOneLine) {
  WriteScenes({"Level1", "Level2"});
  Write("NoLevels", R"({"type": "Levels", "levels": []})");
  Write("Unnamed", R"({"type": "Levels", "levels": ["Level1", ""]})");
  Write("Misspelt", R"({"type": "Levels", "levels": ["Level1", "Levl2"]})");
  Write("Missing", R"({"type": "Levels", "levels": ["Level1", "Level2", "Bonus"]})");
  Write("OutsideTheScenes", R"({"type": "Levels", "levels": ["../Settings/Levels"]})");
  struct Case {
    const char* name;
    const char* problem;
  } const cases[] = {
      {"NoLevels", "levels: the list is empty; the game needs at least one level scene"},
      {"Unnamed", "levels[1]: the scene name is empty"},
      {"Misspelt",
       "levels[1]: no scene named 'Levl2': there is no scenes/Levl2.json (did you mean 'Level2'?)"},
      {"Missing", "levels[2]: no scene named 'Bonus': there is no scenes/Bonus.json"},
      {"OutsideTheScenes",
       "levels[0]: no scene named '../Settings/Levels': there is no scenes/../Settings/Levels.json"},
  };
  for (auto& c : cases) {
    std::vector<std::string> errors;
    EXPECT_EQ(Load(c.name, errors), nullptr) << c.name;
    // An ASSERT, because the next line indexes errors[0]. The exact size also proves that one bad
    // entry is not reported twice.
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_EQ(errors[0], std::string("Settings/") + c.name + ".json: " + c.problem);
  }
}

}  // namespace
}  // namespace gridblast

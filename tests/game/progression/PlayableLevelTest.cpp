/*
 * Runs one table of small content folders through two routes, loading the scene with SceneLoader
 * and scanning the folder with CheckContent, and expects the same verdict from both. A case holds
 * the files to write and the error line they must give, where an empty line means the scene has to
 * load and the check has to report nothing. The fixture writes the files before each test body, so
 * both routes start from the same content. Helpers at the top assemble the JSON, which leaves a
 * case to state just its objects and its map.
 */
#include "game/progression/PlayableLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/content/ContentCheck.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/core/Runtime.h"
#include "tests/support/TempContent.h"

// The rules of a scene that can be played, as the game and the content check both apply them: each
// scene below is built from the smallest objects that carry the pieces the rules look for.
namespace gridblast {
namespace {

using gbtest::TempContent;

// Used both as an entry in the object list and as a legend value, so it must stay a complete JSON
// object with no trailing comma.
const char* const kPlayer = R"({"components": [{"type": "SingletonPlayer"}]})";
const char* const kPortal = R"({"components": [{"type": "GameEnd"}]})";
const char* const kRound = R"({"name": "Round", "components": [{"type": "LevelManager"}]})";

// A scene with `objects` and a map whose 'P' cells hold a player and 'E' cells a portal.
std::string Scene(const std::string& objects, const std::string& map) {
  // `objects` is pasted in as comma-separated JSON and may be empty. An empty `map` leaves out the
  // legend too: Scene("", "") gives {"objects": []}.
  std::string text = R"({"objects": [)" + objects + "]";
  if (!map.empty())
    text += R"(, "map": )" + map + R"(, "legend": {"#": {"name": "Wall"}, "P": )" + kPlayer + R"(, "E": )" +
            kPortal + "}";
  return text + "}";
}

struct LevelCase {
  const char* what;
  std::map<std::string, std::string> files;  // scenes/Level.json and the templates it places
  std::string line;                          // the error line it must give; "" when it loads
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LevelCase. Failures then print the description instead of raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << c.what;
}

// These strings are built at start-up in the order they are written, and kCases copies them, so
// they must stay above it.
const std::string kScene = "scenes/Level.json";
const std::string kOne = std::string(kRound);

// Map rows and columns count from 1, list entries from 0. In ["#P#", "#EP"] the second P is the
// third character of the second row, hence "row 2, column 3", while a player placed after kOne is
// objects[1]. Objects are counted before the map, so a player among them is the first and the one
// on the map is the second.
const LevelCase kCases[] = {
    {"a level", {{kScene, Scene(kOne, R"(["#P#", "#E#"])")}}, ""},
    {"an arena to walk, with no round and so no portal", {{kScene, Scene("", R"(["#P#", "###"])")}}, ""},
    {"the start-up scene: a round controller that only loads the reached level",
     {{kScene, Scene(R"({"components": [{"type": "LevelManager", "loadLastOnStart": true}]})", "")}},
     ""},
    {"a portal that is switched on later",
     {{kScene, Scene(kOne + R"(, {"active": false, "components": [{"type": "GameEnd"}]})", R"(["#P#"])")}},
     ""},
    {"two player starts on the map",
     {{kScene, Scene(kOne, R"(["#P#", "#EP"])")}},
     "scenes/Level.json: map row 2, column 3: a second player start (the first is at map row 1, column 2); a "
     "scene has one player"},
    {"a player among the objects and another on the map",
     {{kScene, Scene(kOne + ", " + kPlayer, R"(["#E#", "P##"])")}},
     "scenes/Level.json: map row 2, column 1: a second player start (the first is at objects[1]); a scene "
     "has "
     "one player"},
    {"a template holding a player, included twice",
     {{kScene, R"({"include": ["templates/Hero", "templates/Hero"]})"},
      {"templates/Hero.json", R"({"children": [)" + std::string(kPlayer) + "]}"}},
     "scenes/Level.json: include[1]: a second player start (the first is at include[0]); a scene has one "
     "player"},
    {"a map without a player",
     {{kScene, Scene(kOne, R"(["#E#"])")}},
     "scenes/Level.json: map: no player start: a level needs one object with SingletonPlayer (such as "
     "templates/LevelPlayer)"},
    {"a round without a map or a player",
     {{kScene, Scene(kOne + ", " + kPortal, "")}},
     "scenes/Level.json: no player start: a level needs one object with SingletonPlayer (such as "
     "templates/LevelPlayer)"},
    {"a round on a map without a portal",
     {{kScene, Scene(kOne, R"(["#P#"])")}},
     "scenes/Level.json: map: no portal: a round is won only at an object with GameEnd (such as "
     "templates/Portal), so this level could never be won"},
};

class PlayableLevel : public ::testing::TestWithParam<LevelCase> {
 protected:
  void SetUp() override {
    for (auto& [file, text] : GetParam().files) dir.Write(file, text);
  }
  // Compares whole lines, so a changed word or prefix fails, but further lines beside the expected
  // one are accepted.
  bool Has(const std::vector<std::string>& lines) const {
    return std::find(lines.begin(), lines.end(), GetParam().line) != lines.end();
  }
  TempContent dir;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST_P(PlayableLevel, TheGameLoadsOnlyWhatCanBePlayed) {
  rt::Runtime runtime;
  // No scene is registered by hand here, so "Level" can be found only through the loader installed
  // on this runtime.
  rt::SceneLoader::Install(runtime);
  std::string error;
  bool loaded = runtime.LoadSceneNow("Level", &error);
  if (GetParam().line.empty()) {
    EXPECT_TRUE(loaded) << error;
  } else {
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(Has(Lines(error))) << "got:\n" << error;
    // A refused scene must leave no objects behind, not a partly built level.
    EXPECT_TRUE(runtime.Roots().empty());
  }
}

TEST_P(PlayableLevel, TheContentCheckSaysTheSame) {
  std::vector<std::string> lines = rt::CheckContent(dir.Root());
  // A playable case must give no lines at all, which is stricter than the search used for refused
  // ones.
  if (GetParam().line.empty())
    EXPECT_EQ(lines, std::vector<std::string>{});
  else
    EXPECT_TRUE(Has(lines)) << "got:\n" << ::testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayableLevel, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           // Test names may hold only letters, digits and underscores, so "a
                           // level" becomes "a_level". Descriptions must still differ after this,
                           // since names have to be unique. The cast is needed because isalnum is
                           // undefined for negative char values.
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
}  // namespace gridblast

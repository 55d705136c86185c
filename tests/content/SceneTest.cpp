/*
 * Loads whole scenes from JSON files and checks which objects result, where they stand and in what
 * order they come to life. The fixture installs the scene loader into its runtime and writes
 * shared settings and templates; each test then adds its own scene files. Most checks read the
 * runtime's root objects, while the order of lifecycle calls is read from the Journal that the
 * test components write to. Settings assets are compared by address, since scenes are meant to
 * share them.
 */
#include <gtest/gtest.h>

#include "runtime/content/Content.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/core/Runtime.h"
#include "tests/content/TestTypes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempContent.h"

using namespace contenttest;
using namespace gbtest;

namespace {

class Scenes : public ::testing::Test {
 protected:
  Scenes() {
    // The journal is one static list for the whole process, so entries of earlier tests must go
    // first.
    Journal().clear();
    rt::SceneLoader::Install(runtime);
    dir.Write("Settings/Game.json", R"({"type": "TestSettings", "limit": 5})");
    dir.Write("Settings/Other.json", R"({"type": "OtherSettings"})");
    dir.Write("templates/Rig.json", R"({"name": "Rig", "children": [
      {"name": "Camera", "components": [{"type": "Probe", "label": "camera"}]},
      {"name": "Managers", "components": [{"type": "TestRegistry", "list": ["Settings/Game", "Settings/Other"]}]}]})");
    dir.Write("templates/Dot.json", R"({"name": "Dot", "components": [{"type": "Probe"}]})");
  }
  // ASSERT_TRUE leaves only this helper, not the calling test, and needs a function that returns
  // void.
  void Load(const std::string& name) {
    std::string error;
    ASSERT_TRUE(runtime.LoadSceneNow(name, &error)) << error;
  }
  TempContent dir;
  rt::Runtime runtime;
};

}  // namespace

TEST_F(Scenes, MapCellsLandOnExactCellCentresFarRowFirst) {
  dir.Write("scenes/Grid.json", R"({
    "map": ["A.B",
            " A "],
    "legend": {"A": "templates/Dot",
               "B": ["templates/Dot", {"template": "templates/Dot", "name": "High", "position": [0, 1, 0]}]},
    "mapOrigin": [10, 2, -5]})");
  // x is the map origin plus the column plus half a cell: column 2 gives 10 + 2 + 0.5 = 12.5. The
  // position in a legend entry is added to the cell centre, so "High" stands at y = 2.5 + 1. '.'
  // and ' ' place nothing and need no legend entry. The values are halves, which floats hold
  // exactly, so the comparison needs no tolerance.
  Load("Grid");
  std::vector<std::pair<std::string, rt::Vec3>> got;
  for (auto* root : runtime.Roots()) got.push_back({root->Name(), root->GetTransform().Position()});
  // Two rows: the top row is the far one, z = -5 + 1 + 0.5; the bottom row z = -5 + 0.5.
  std::vector<std::pair<std::string, rt::Vec3>> want = {{"Dot", {10.5f, 2.5f, -3.5f}},
                                                        {"Dot", {12.5f, 2.5f, -3.5f}},
                                                        {"High", {12.5f, 3.5f, -3.5f}},
                                                        {"Dot", {11.5f, 2.5f, -4.5f}}};
  EXPECT_EQ(got, want);
}

TEST_F(Scenes, FileOrderWithTheRegistryCreatedFirst) {
  dir.Write("scenes/Level.json", R"({
    "include": "templates/Rig",
    "objects": [{"name": "First", "components": [{"type": "Probe", "settings": "Settings/Game", "target": "Rig/Camera"}]},
                {"template": "templates/Dot", "name": "Second"}],
    "map": ["A"], "legend": {"A": "templates/Dot"}})");
  Load("Level");
  EXPECT_EQ(runtime.ActiveSceneName(), "Level");
  std::vector<std::string> roots;
  for (auto* r : runtime.Roots()) roots.push_back(r->Name());
  EXPECT_EQ(roots, (std::vector<std::string>{"Rig", "First", "Second", "Dot"}));
  // The registry sits in the last child of Rig yet comes first, because its CreationOrder is
  // -1000. The others follow the order of the roots, each enabled right after its own creation. No
  // "start" appears, as no frame has run.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"create registry", "create Camera", "enable Camera",
                                                 "create First", "enable First", "create Second",
                                                 "enable Second", "create Dot", "enable Dot"}));
  Probe* first = runtime.Find("First")->GetComponent<Probe>();
  EXPECT_EQ(first->target.Get(), runtime.Find("Rig/Camera"));
  EXPECT_EQ(first->settings, rt::Content::Load<TestSettings>("Settings/Game"));
  auto* registry = runtime.Find("Rig/Managers")->GetComponent<TestRegistry>();
  ASSERT_EQ(registry->list.size(), 2u);
  EXPECT_EQ(registry->list[0], first->settings);  // one shared instance for every reference
}

TEST_F(Scenes, SettingsValuesLastAcrossLoadsAndSurvivorsStay) {
  dir.Write("scenes/One.json", R"({"objects": [
    {"name": "Keeper", "survivesLoads": true, "components": [{"type": "Probe", "settings": "Settings/Game"}]},
    {"name": "Local", "components": [{"type": "Probe", "settings": "Settings/Game"}]}]})");
  dir.Write(
      "scenes/Two.json",
      R"({"objects": [{"name": "Fresh", "components": [{"type": "Probe", "settings": "Settings/Game"}]}]})");
  Load("One");
  TestSettings* shared = runtime.Find("Local")->GetComponent<Probe>()->settings;
  // Changes the shared asset in memory only; the file still says 5. Finding 42 after the next
  // scene has loaded shows that the asset was neither read again nor replaced.
  shared->limit = 42;
  runtime.LoadScene("Two");
  // The checks on the new scene come after a frame, unlike those after LoadSceneNow in Load().
  runtime.Frame();
  EXPECT_EQ(runtime.ActiveSceneName(), "Two");
  EXPECT_EQ(runtime.Find("Local"), nullptr);
  ASSERT_NE(runtime.Find("Keeper"), nullptr);
  EXPECT_EQ(runtime.Find("Fresh")->GetComponent<Probe>()->settings, shared);
  EXPECT_EQ(shared->limit, 42);
}

TEST_F(Scenes, SceneExistsOnlyForGoodFiles) {
  dir.Write("scenes/Good.json", R"({"objects": []})");
  // Valid JSON with a misspelt key: a scene whose content fails the check counts as not existing,
  // just like a missing file.
  dir.Write("scenes/Broken.json", R"({"objects": [{"compnents": []}]})");
  EXPECT_TRUE(runtime.SceneExists("Good"));
  EXPECT_FALSE(runtime.SceneExists("Broken"));
  EXPECT_FALSE(runtime.SceneExists("Missing"));
}

/*
 * Runs the content check over prepared folders and compares its full result, then loads a scene
 * from the clean folder and inspects the JSON report made of it. CheckContent returns the error
 * lines, while RunContentCheck boils the outcome down to 0 or 1. The content root is global state,
 * so the tests compare it or put it back.
 */
#include <gtest/gtest.h>

#include "runtime/content/Content.h"
#include "runtime/content/ContentCheck.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/content/SceneReport.h"
#include "runtime/core/Runtime.h"
#include "tests/content/TestTypes.h"

using namespace contenttest;

namespace {
const std::string kData = CONTENT_TEST_DATA;
}

TEST(ContentCheck, CleanFolderHasNoErrorsAndKeepsTheRoot) {
  std::string root = rt::Content::Root();
  EXPECT_EQ(rt::CheckContent(kData + "/good"), std::vector<std::string>{});
  EXPECT_EQ(rt::Content::Root(), root);
  EXPECT_EQ(rt::RunContentCheck(kData + "/good"), 0);
}

TEST(ContentCheck, EveryBrokenFileGivesItsLines) {
  // The comparison is exact, so order counts: files come sorted by path, with capitals before
  // small letters (Settings before layers), and the faults of one file stay together. A broken
  // file does not keep the next from being checked.
  std::vector<std::string> want = {
      R"(Settings/Bad.json: speed: expected a number, found the string "fast")",
      "Settings/Huge.json: line 2, column 11: the number 1e400 is out of range (numbers go up to about "
      "1.8e308)",
      "Settings/NoType.json: no \"type\": an asset names its type, as in {\"type\": \"BombSettings\", ...} "
      "(templates live under templates/)",
      "layers.json: [1]: layer 'Default' is named twice",
      "notes/bad.txt: the text says it is broken",
      "notes/not.json: line 2, column 1: not JSON: syntax error while parsing value - unexpected end of "
      "input; "
      "expected '[', '{', or a literal",
      "scenes/Level.json: legend.A: there is no templates/Crate.json in the content folder",
      "scenes/Level.json: map row 1, column 2: 'B' is not in the legend",
      "scenes/Level.json: map row 2: 1 cell, expected 2 like row 1",
      "templates/Loop.json: children[0].template: include cycle: templates/Loop -> templates/Loop",
  };
  EXPECT_EQ(rt::CheckContent(kData + "/broken"), want);
  // Ten lines, yet the result is 1: it tells of failure, not of the number of errors.
  EXPECT_EQ(rt::RunContentCheck(kData + "/broken"), 1);
}

TEST(ContentCheck, MissingFolder) {
  EXPECT_EQ(rt::CheckContent(kData + "/nowhere"),
            std::vector<std::string>{kData + "/nowhere: no such content folder"});
}

TEST(SceneReport, ListsObjectsWithWorldPositionsAndDeclaredFields) {
  std::string root = rt::Content::Root();
  rt::Content::SetRoot(kData + "/good");
  {
    // Lives in an inner block so that it is gone before the old root is put back.
    rt::Runtime runtime;
    rt::SceneLoader::Install(runtime);
    ASSERT_TRUE(runtime.LoadSceneNow("Yard"));
    rt::Json report = rt::ReportScene(runtime);
    EXPECT_EQ(report["scene"], "Yard");
    ASSERT_EQ(report["objects"].size(), 5u);  // Gate, and two crates with a lid each
    // A parent comes before its children: Gate is 0, the first crate 1 and its lid 2.
    const rt::Json& lid = report["objects"][2];
    EXPECT_EQ(lid["name"], "Lid");
    EXPECT_EQ(lid["path"], "Crate/Lid");
    EXPECT_EQ(lid["active"], true);
    EXPECT_EQ(lid["position"], rt::Json({0.5, 1.0, 1.5}));
    const rt::Json& crate = report["objects"][1];
    EXPECT_EQ(crate["layer"], "Player");
    ASSERT_EQ(crate["components"].size(), 1u);
    const rt::Json& probe = crate["components"][0];
    EXPECT_EQ(probe["type"], "Probe");
    EXPECT_EQ(probe["enabled"], true);
    // References are reported as paths, an asset by its content path and an object by its place in
    // the scene.
    EXPECT_EQ(probe["fields"]["settings"], "Settings/Game");
    EXPECT_EQ(probe["fields"]["target"], "Crate/Lid");
    EXPECT_EQ(probe["fields"]["count"], 0);
    EXPECT_EQ(probe["fields"].size(), 22u);  // every declared field, given or not
  }
  rt::Content::SetRoot(root);
}

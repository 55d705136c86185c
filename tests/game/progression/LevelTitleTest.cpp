/*
 * Checks how a scene name turns into the title the player reads, first through the plain
 * LevelTitle function and then through the LevelTitleText component, which writes it into the Text
 * on its own object. The fixture gives its label the placeholder "LEVEL", so a test can tell
 * whether the component has replaced it yet. The remaining tests cover the component's validation
 * and a label instantiated from a content template.
 */
#include "game/progression/LevelTitle.h"

#include <gtest/gtest.h>

#include <string>

#include "game/progression/LevelTitleText.h"
#include "runtime/content/Content.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Template.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Text.h"

namespace gridblast {
namespace {

// A space goes in only before digits that end the name, so "Level2b" stays in one piece. A
// separator already there is not doubled: "Level_3" gives "LEVEL 3". Leading zeros survive.
TEST(LevelTitle, ComesFromTheSceneName) {
  struct Case {
    const char* sceneName;
    const char* title;
  } const cases[] = {
      {"Level12", "LEVEL 12"},
      {"Level5", "LEVEL 5"},
      {"Tutorial1", "TUTORIAL 1"},
      {"Tutorial2", "TUTORIAL 2"},
      {"PlayTest", "PLAYTEST"},
      {"", ""},
      {"42", "42"},
      {"Level_3", "LEVEL 3"},
      {"Level 7", "LEVEL 7"},
      {"Level2b", "LEVEL2B"},
      {"level05", "LEVEL 05"},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelTitle(c.sceneName), c.title) << '"' << c.sceneName << '"';
}

// A label with the title component, made in the scene `name`; `shown` false builds it under a hidden
// panel, as the result panels are built.
class LevelTitleLabel : public ::testing::Test {
 protected:
  // The builder runs during LoadSceneNow, so `panel` is null until then. SetActive comes before
  // the title's components are added, so a hidden build never has them under an active parent.
  rt::Text& Build(const std::string& name, bool shown = true) {
    runtime.RegisterScene(name, [this, shown](rt::Runtime& r) {
      panel = &r.CreateObject("Panel");
      panel->SetActive(shown);
      rt::SceneObject& o = r.CreateObject("Title", panel);
      o.AddComponent<rt::Text>().text = "LEVEL";
      o.AddComponent<LevelTitleText>();
    });
    EXPECT_TRUE(runtime.LoadSceneNow(name));
    return *runtime.Find("Panel/Title")->GetComponent<rt::Text>();
  }

  rt::Runtime runtime;
  rt::SceneObject* panel = nullptr;
};

TEST_F(LevelTitleLabel, ShowsTheActiveScenesTitleFromTheStart) {
  EXPECT_EQ(Build("Level5").text, "LEVEL 5");
}

TEST_F(LevelTitleLabel, AHiddenPanelHasItsTitleOnceShownWithoutWaitingAFrame) {
  rt::Text& label = Build("Tutorial2", false);
  runtime.Frame();
  EXPECT_EQ(label.text, "LEVEL");
  panel->SetActive(true);
  EXPECT_EQ(label.text, "TUTORIAL 2");
}

TEST_F(LevelTitleLabel, ASceneOutsideTheLevelListIsNamedToo) {
  EXPECT_EQ(Build("PlayTest").text, "PLAYTEST");
}

TEST(LevelTitleCheck, RefusesAnObjectWithoutText) {
  rt::Runtime runtime;
  auto& bare = runtime.CreateObject("Bare").AddComponent<LevelTitleText>();
  std::string error;
  EXPECT_FALSE(bare.Validate(error));
  EXPECT_EQ(error, "there is no Text on this object to show the level's title in");
  rt::SceneObject& labelled = runtime.CreateObject("Labelled");
  labelled.AddComponent<rt::Text>();
  EXPECT_TRUE(labelled.AddComponent<LevelTitleText>().Validate(error));
}

// The shipped HUD label, as the rig and the touch controls place it.
TEST(LevelTitleCheck, TheShippedHudLabelNamesTheLevel) {
  rt::Runtime runtime;
  // The title comes from the active scene, so one must be loaded before the template is
  // instantiated.
  runtime.RegisterScene("Level3", [](rt::Runtime&) {});
  ASSERT_TRUE(runtime.LoadSceneNow("Level3"));
  auto* hud = rt::Content::Load<rt::Template>("templates/LevelTitle");
  ASSERT_NE(hud, nullptr);
  rt::SceneObject& title = rt::Instantiate(*hud);
  EXPECT_EQ(title.FindChild("Text")->GetComponent<rt::Text>()->text, "LEVEL 3");
}

}  // namespace
}  // namespace gridblast

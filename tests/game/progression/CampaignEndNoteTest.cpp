/*
 * Checks the note and the button label that a win panel shows once the last level of the list is
 * won. Scenes are registered by name with a builder, StartRound runs one of them, and the test
 * then wins, loses or switches the panel by hand. The component decides each time the panel is
 * shown, from the current level's place in the list. A second fixture repeats the check with the
 * shipped panel, so that the template's own wiring is covered as well.
 */
#include "game/progression/CampaignEndNote.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/content/Content.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Template.h"
#include "tests/game/progression/RoundFixture.h"

namespace gridblast::testing {
namespace {

// A list of two levels, each the fixture's tiny round with a campaign note on its win panel: a hidden
// note and a button label that reads NEXT.
class CampaignEnd : public RoundFixture {
 protected:
  void SetUp() override {
    // Must come first: it prepares the runtime and the level list that the lines below change.
    RoundFixture::SetUp();
    levels.levels = {"Level1", "Level2"};
    for (const std::string& name : levels.levels)
      runtime.RegisterScene(name, [this](rt::Runtime& r) {
        // Creates the canvas and its win panel, which the next line looks up and dereferences
        // without a check.
        BuildLevel(r);
        rt::SceneObject& win = *r.Find("Canvas/Win");
        rt::SceneObject& note = r.CreateObject("Note", &win);
        // Starts hidden, so a visible note can only be the component's work.
        note.SetActive(false);
        rt::SceneObject& button = r.CreateObject("Next", &win);
        auto& label = r.CreateObject("Label", &button).AddComponent<rt::Text>();
        label.text = "NEXT";
        auto& campaignEnd = win.AddComponent<CampaignEndNote>();
        campaignEnd.note = note.Self();
        campaignEnd.buttonLabel = label.SelfAs<rt::Text>();
      });
  }
};

TEST_F(CampaignEnd, WinningTheLastLevelOfTheListSaysTheCampaignIsComplete) {
  StartRound("Level2");
  EXPECT_FALSE(Shown("Canvas/Win/Note"));
  WalkIntoPortal();
  ASSERT_TRUE(Shown("Canvas/Win"));
  EXPECT_TRUE(Shown("Canvas/Win/Note"));
  // The text is the component's default, as the fixture sets none.
  EXPECT_EQ(Text("Canvas/Win/Next/Label"), "PLAY AGAIN");
  // The index counts from 0, so 1 is Level2: winning the last level does not move past the end.
  EXPECT_EQ(levels.LastLevel(), 1);  // the list's rule: the last level is played again
}

TEST_F(CampaignEnd, WinningAnEarlierLevelShowsNoNote) {
  StartRound("Level1");
  WalkIntoPortal();
  ASSERT_TRUE(Shown("Canvas/Win"));
  EXPECT_FALSE(Shown("Canvas/Win/Note"));
  EXPECT_EQ(Text("Canvas/Win/Next/Label"), "NEXT");
}

TEST_F(CampaignEnd, ALostLastLevelShowsNoWinPanelAndSoNoNote) {
  StartRound("Level2");
  Die();
  runtime.Frame();
  EXPECT_TRUE(Shown("Canvas/Lose"));
  EXPECT_FALSE(Shown("Canvas/Win"));
  EXPECT_FALSE(Shown("Canvas/Win/Note"));
}

TEST_F(CampaignEnd, TheButtonGetsItsOwnLabelBackWhenShownForAnotherLevel) {
  StartRound("Level2");
  auto& note = *Find<CampaignEndNote>("Canvas/Win");
  rt::SceneObject& win = *runtime.Find("Canvas/Win");
  // Showing the panel by hand is enough to make the component decide; no win is needed.
  win.SetActive(true);
  ASSERT_EQ(Text("Canvas/Win/Next/Label"), "PLAY AGAIN");
  // The panel has to be hidden first, since only a fresh activation makes the component look at
  // the list again.
  win.SetActive(false);
  levels.levels.push_back("Level3");  // Level2 is no longer the last
  win.SetActive(true);
  // The label was overwritten with PLAY AGAIN, so the component must have kept the original text
  // to put it back.
  EXPECT_EQ(Text("Canvas/Win/Next/Label"), "NEXT");
  EXPECT_FALSE(Shown("Canvas/Win/Note"));
  EXPECT_FALSE(note.AtLastLevel());
}

// The checks run in a fixed order and report the first failure, so each step here fills one gap to
// reach the next message.
TEST(CampaignEndCheck, RefusesAMissingNoteOrLabelAndAnEmptyButtonText) {
  rt::Runtime runtime;
  rt::SceneObject& win = runtime.CreateObject("Win");
  auto& campaignEnd = win.AddComponent<CampaignEndNote>();
  std::string error;
  EXPECT_FALSE(campaignEnd.Validate(error));
  EXPECT_EQ(error, "note: not set; name the object that says the campaign is complete");
  campaignEnd.note = runtime.CreateObject("Note", &win).Self();
  EXPECT_FALSE(campaignEnd.Validate(error));
  EXPECT_EQ(error, "buttonLabel: not set; name the Text of the panel's button");
  campaignEnd.buttonLabel = runtime.CreateObject("Label", &win).AddComponent<rt::Text>().SelfAs<rt::Text>();
  EXPECT_TRUE(campaignEnd.Validate(error));
  campaignEnd.lastLevelButtonText = "";
  EXPECT_FALSE(campaignEnd.Validate(error));
  EXPECT_EQ(error, "lastLevelButtonText: empty; the button would show no label after the last level");
}

// The shipped win panel in place of the fixture's, on both levels of the list.
class ShippedWinPanel : public RoundFixture {
 protected:
  void SetUp() override {
    RoundFixture::SetUp();
    levels.levels = {"Level1", "Level2"};
    panel = rt::Content::Load<rt::Template>("templates/WinPanel");
    // A fatal failure in SetUp keeps the test body from running, so the builders never see a null
    // template.
    ASSERT_NE(panel, nullptr);
    for (const std::string& name : levels.levels)
      runtime.RegisterScene(name, [this](rt::Runtime& r) {
        BuildLevel(r);
        rt::SceneObject& shipped = rt::Instantiate(*panel, r.Find("Canvas"));
        // Points the manager at the shipped panel, so a win opens this one and not the fixture's.
        Manager().win = shipped.Self();
      });
  }
  rt::Template* panel = nullptr;
};

TEST_F(ShippedWinPanel, ShowsTheNoteAndPlayAgainOnlyAfterTheLastLevel) {
  struct Case {
    const char* level;
    bool note;
    const char* button;
  } const cases[] = {{"Level1", false, "NEXT"}, {"Level2", true, "PLAY AGAIN"}};
  // Both rounds run in one runtime, the last level second, so its note cannot leak into the
  // earlier case.
  for (const Case& c : cases) {
    StartRound(c.level);
    WalkIntoPortal();
    ASSERT_TRUE(Shown("Canvas/WinPanel")) << c.level;
    EXPECT_EQ(Shown("Canvas/WinPanel/Card/CampaignEnd"), c.note) << c.level;
    EXPECT_EQ(Text("Canvas/WinPanel/Card/Next/Label"), c.button) << c.level;
    // The conversion to a string makes this compare the text; two plain character pointers would
    // compare addresses.
    std::string title = c.level == std::string("Level1") ? "LEVEL 1" : "LEVEL 2";
    EXPECT_EQ(Text("Canvas/WinPanel/Card/Header/Level"), title) << c.level;
  }
}

}  // namespace
}  // namespace gridblast::testing

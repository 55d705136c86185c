/*
 * Checks scene changes: a requested load waits for the end of the frame, while LoadSceneNow acts
 * at once. Two small scenes each create one recording object, and a handler for the scene change
 * writes to the same log, so the order of old objects, notice and new objects can be compared.
 * Other tests cover objects kept across loads, unknown names and the level clock.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using Log = std::vector<std::string>;

namespace {

struct SceneTest : ::testing::Test {
  Log log;  // outlives the runtime, whose end still reports
  rt::Runtime runtime;
  rt::Event<const std::string&, const std::string&>::Token token = 0;

  void SetUp() override {
    token = rt::Scenes::ActiveSceneChanged().Add([this](const std::string& from, const std::string& to) {
      log.push_back("changed " + from + "->" + to);
    });
    // The name is copied into each loader, which runs later, when the loop variable is gone.
    for (std::string name : {"One", "Two"})
      runtime.RegisterScene(name, [this, name](rt::Runtime& r) {
        r.CreateObject(name + "Obj").AddComponent<Recorder>(&log, name);
      });
  }
  // The handler captures the fixture and is registered outside its runtime member, so it has to be
  // removed before the fixture goes.
  void TearDown() override { rt::Scenes::ActiveSceneChanged().Remove(token); }
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameInOrder) {
  ASSERT_TRUE(runtime.LoadSceneNow("One"));
  runtime.Frame();
  log.clear();
  runtime.LoadScene("Two");
  EXPECT_EQ(runtime.ActiveSceneName(), "One");
  runtime.Frame();
  // The old scene finishes its frame and is torn down before the change is announced, and only
  // then are the new objects created.
  EXPECT_EQ(log, (Log{"One.update", "One.late", "One.disable", "One.destroy", "changed One->Two",
                      "Two.create", "Two.enable"}));
  log.clear();
  runtime.Frame();
  EXPECT_EQ(log, (Log{"Two.start", "Two.update", "Two.late"}));
  EXPECT_EQ(runtime.ActiveSceneName(), "Two");
}

TEST_F(SceneTest, ReloadingTheSameSceneCountsAsAChange) {
  runtime.LoadSceneNow("One");
  log.clear();
  runtime.LoadScene("One");
  runtime.Frame();
  EXPECT_NE(std::find(log.begin(), log.end(), "changed One->One"), log.end());
}

TEST_F(SceneTest, SurvivingObjectsStay) {
  runtime.LoadSceneNow("One");
  auto& keeper = runtime.CreateObject("Keeper");
  keeper.SetSurvivesLoads(true);
  // Not marked itself: it survives because its parent does.
  auto& child = runtime.CreateObject("Child", &keeper);
  runtime.LoadScene("Two");
  runtime.Frame();
  EXPECT_TRUE(keeper.Self());
  EXPECT_TRUE(child.SurvivesLoads());
  EXPECT_EQ(runtime.Find("Keeper/Child"), &child);
  EXPECT_EQ(runtime.Find("OneObj"), nullptr);
}

TEST_F(SceneTest, UnknownSceneKeepsTheCurrentOne) {
  runtime.LoadSceneNow("One");
  runtime.LoadScene("Nowhere");
  runtime.Frame();
  EXPECT_EQ(runtime.ActiveSceneName(), "One");
  EXPECT_NE(runtime.Find("OneObj"), nullptr);
  // The failed load leaves a message that names the missing scene.
  EXPECT_NE(runtime.LastSceneError().find("Nowhere"), std::string::npos);
}

TEST_F(SceneTest, TimeSinceLevelLoadRestartsAtEveryLoad) {
  runtime.LoadSceneNow("One");
  for (int i = 0; i < 60; ++i) runtime.Frame(1.0f / 60);
  EXPECT_NEAR(runtime.GameTime() - runtime.LevelLoadTime(), 1.0, 1e-6);
  runtime.LoadScene("Two");
  runtime.Frame(1.0f / 60);
  // The load comes at the end of the frame, after its time was added, so the new level begins at
  // zero.
  EXPECT_NEAR(runtime.GameTime() - runtime.LevelLoadTime(), 0.0, 1e-9);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/AutoAction.h"
#include "game/foundation/AutoClear.h"
#include "runtime/core/Runtime.h"

namespace gridblast {
namespace {

// Two empty levels built in code; loading one replaces the other.
class SceneScoped : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.RegisterScene("LevelA", [](rt::Runtime& r) { r.CreateObject("Floor"); });
    runtime.RegisterScene("LevelB", [](rt::Runtime& r) { r.CreateObject("Floor"); });
    ASSERT_TRUE(runtime.LoadSceneNow("LevelA"));
  }
  rt::Runtime runtime;
};

TEST_F(SceneScoped, ALevelLoadDropsTheListButAHolderKeepsItsContents) {
  AutoClear<std::vector<rt::Ref<rt::SceneObject>>> enemies;
  AutoClear<bool> allDead;
  rt::SceneObject* floor = runtime.Find("Floor");
  enemies.Value().push_back(floor->Self());
  enemies.Value().push_back(floor->Self());
  allDead.SetValue(true);
  auto held = enemies.Hold();

  runtime.LoadScene("LevelB");
  runtime.Frame();

  EXPECT_EQ(held->size(), 2u);
  EXPECT_TRUE(enemies.Value().empty());
  EXPECT_FALSE(allDead.Value());

  // A write replaces the object too: whoever holds the one it replaces keeps what that one held. (The
  // old level's floor is gone with the load: take the new one's.)
  floor = runtime.Find("Floor");
  ASSERT_NE(floor, nullptr);
  enemies.Value().push_back(floor->Self());
  auto before = enemies.Hold();
  enemies.SetValue({});
  EXPECT_EQ(before->size(), 1u);
  EXPECT_TRUE(enemies.Value().empty());

  // Values last through the level's frames; reloading the same level (a lost round) resets them too.
  allDead.SetValue(true);
  runtime.Frame();
  EXPECT_TRUE(allDead.Value());
  runtime.LoadScene("LevelB");
  runtime.Frame();
  EXPECT_FALSE(allDead.Value());
}

TEST_F(SceneScoped, ALevelLoadDropsEverySubscriber) {
  AutoAction<> allDead;
  AutoAction<int> counted;
  int calls = 0;
  int last = 0;
  allDead.OnAction.Add([&] { ++calls; });
  counted.OnAction.Add([&](int v) { last = v; });
  allDead.Invoke();
  counted.Invoke(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(last, 3);

  ASSERT_TRUE(runtime.LoadSceneNow("LevelB"));
  allDead.Invoke();
  counted.Invoke(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(last, 3);

  allDead.OnAction.Add([&] { calls += 10; });
  allDead.Invoke();
  EXPECT_EQ(calls, 11);
}

}  // namespace
}  // namespace gridblast

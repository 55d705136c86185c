#include <gtest/gtest.h>

#include "runtime/core/Component.h"
#include "runtime/core/Debug.h"
#include "runtime/core/Runtime.h"

namespace {

class DebugLinesTest : public ::testing::Test {
 protected:
  void SetUp() override { rt::Debug::Clear(); }
  void TearDown() override { rt::Debug::Clear(); }
  rt::Runtime runtime;
};

// A line for the frame is drawn once and gone after it, also while game time stands still (the shop is
// open, a pause): lines that waited for game time to pass piled up frame after frame.
TEST_F(DebugLinesTest, OneFrameLinesLastOneFrameEvenWithTimeFrozen) {
  for (float scale : {1.0f, 0.0f}) {
    runtime.SetTimeScale(scale);
    for (int frame = 0; frame < 5; ++frame) {
      rt::Debug::DrawLine({0, 0, 0}, {1, 0, 0});
      EXPECT_EQ(rt::Debug::Lines().size(), 1u) << "scale " << scale << ", frame " << frame;
      runtime.Frame();
    }
    EXPECT_TRUE(rt::Debug::Lines().empty()) << "scale " << scale;
  }
}

TEST_F(DebugLinesTest, TimedLinesLastTheirGameTime) {
  rt::Debug::DrawRay({0, 0, 0}, {0, 1, 0}, {1, 0, 0, 1}, 0.5f);
  runtime.SetTimeScale(0);
  for (int i = 0; i < 60; ++i) runtime.Frame();
  EXPECT_EQ(rt::Debug::Lines().size(), 1u) << "frozen time does not use it up";
  runtime.SetTimeScale(1);
  for (int i = 0; i < 29; ++i) runtime.Frame();
  EXPECT_EQ(rt::Debug::Lines().size(), 1u);
  for (int i = 0; i < 2; ++i) runtime.Frame();
  EXPECT_TRUE(rt::Debug::Lines().empty());
}

TEST_F(DebugLinesTest, AWireBoxIsTwelveEdgesOfTheBox) {
  rt::Debug::DrawWireBox({1, 0.5f, 2}, {4, 1, 6}, {1, 0, 0, 1});
  ASSERT_EQ(rt::Debug::Lines().size(), 12u);
  for (const auto& l : rt::Debug::Lines())
    for (rt::Vec3 p : {l.from, l.to}) {
      EXPECT_FLOAT_EQ(std::abs(p.x - 1), 2);
      EXPECT_FLOAT_EQ(std::abs(p.y - 0.5f), 0.5f);
      EXPECT_FLOAT_EQ(std::abs(p.z - 2), 3);
    }
}

// Debug shapes are drawn only for the components that take part in play.
struct Shaper : rt::Component {
  int drawn = 0;
  void OnDrawDebugShapes() override { ++drawn; }
};

TEST_F(DebugLinesTest, DebugShapesAreAskedOfEnabledComponentsOnActiveObjects) {
  auto& on = runtime.CreateObject("On").AddComponent<Shaper>();
  auto& off = runtime.CreateObject("Off").AddComponent<Shaper>();
  auto& hidden = runtime.CreateObject("Hidden").AddComponent<Shaper>();
  off.SetEnabled(false);
  hidden.Object().SetActive(false);
  runtime.DrawDebugShapes();
  EXPECT_EQ(on.drawn, 1);
  EXPECT_EQ(off.drawn, 0);
  EXPECT_EQ(hidden.drawn, 0);
}

}  // namespace

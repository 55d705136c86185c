/*
 * Checks how a JumpMover carries an object to a target cell: its pace, its height on the way,
 * where it lands, and which components it holds off meanwhile. A test places a bare object, and
 * Run adds the mover, steps the runtime by a fixed time and records a position per frame until the
 * mover has gone. That disappearance is the landing signal throughout. One runtime serves the
 * whole test, so the tests with several cases destroy their object and run a frame before the next
 * case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/arena/JumpMover.h"
#include "game/bombs/BombPaster.h"
#include "game/enemies/FrogAI.h"
#include "game/enemies/FrogSettings.h"
#include "game/player/SmartCharacterController.h"
#include "game/progression/Levels.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "tests/game/arena/ArenaFixture.h"

namespace gridblast::testing {
namespace {

constexpr float kDt = rt::Time::kHeadlessStep;

// A jump as it went: the position after each step (the first taken on the mover's first frame) while
// the mover was there; the frame of the last step is the landing.
struct Jump {
  std::vector<rt::Vec3> steps;
  bool landed = false;
};

// Loose objects that jump; frog behaviour finds statistics for no level and keeps its made values.
class JumpMovers : public ::testing::Test {
 protected:
  void SetUp() override { MakeRig(runtime, {&frogs, &levels}); }

  rt::SceneObject& Thing(rt::Vec3 position) {
    rt::SceneObject& o = runtime.CreateObject("Thing");
    o.GetTransform().SetPosition(position);
    return o;
  }
  // The target is set right after the mover is added and before a frame runs, so the mover's first
  // frame already sees it. The limit keeps a jump that never ends from hanging the test: the loop
  // then stops with the mover still there, and landed stays false.
  Jump Run(rt::SceneObject& o, rt::Vec3 target, int limit = 600) {
    o.AddComponent<JumpMover>().targetPos = target;
    Jump j;
    while (o.GetComponent<JumpMover>() && limit-- > 0) {
      runtime.Frame(kDt);
      j.steps.push_back(o.GetTransform().Position());
    }
    j.landed = !o.GetComponent<JumpMover>();
    return j;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kDt);
  }
  static float Planar(rt::Vec3 a, rt::Vec3 b) { return glm::length(rt::Vec2(a.x - b.x, a.z - b.z)); }
  static void ExpectNear(rt::Vec3 got, rt::Vec3 want, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
  }

  rt::Runtime runtime;
  FrogSettings frogs;
  Levels levels;
};

TEST_F(JumpMovers, AJumpOfDUnitsMovesAtThreeRootDAndPassesItsMiddleKeyHalfWay) {
  // The length of a jump counts the drop as well: 1.5 down and about 3.71 across make sqrt(2.25 +
  // 13.75) = 4, so this case takes the same 40 frames as 4 units along the floor.
  const float across = std::sqrt(16.0f - 1.5f * 1.5f);  // 4 units in all from height 2 down to 0.5
  struct Case {
    const char* what;
    rt::Vec3 from, target;
    float speed;   // units per second; 0: not checked (the target is off the ground plane)
    // With speed 3 * sqrt(d), T is sqrt(d) / 3 seconds: 4 units give 2/3 s or 40 frames, 1 unit 20
    // frames, 9 units 60. Along the floor the middle height is d / 4.
    int stepsToT;  // T = d / speed, in frames
    float middle;  // the height at T / 2
    float endHeight;
  } const cases[] = {
      {"4 units along the floor", {0.5f, 0, 0.5f}, {0.5f, 0, 4.5f}, 6, 40, 1, 0},
      {"1 unit along the floor", {0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, 3, 20, 0.25f, 0},
      {"9 units along the floor", {0.5f, 0, 0.5f}, {0.5f, 0, -8.5f}, 9, 60, 2.25f, 0},
      {"from height 2 down to 0.5 over 4 units",
       {0.5f - across, 2, 0.5f},
       {0.5f, 0.5f, 0.5f},
       0,
       40,
       (2 + 1.25f) / 2,
       0.5f},
  };
  for (const Case& c : cases) {
    rt::SceneObject& o = Thing(c.from);
    Jump j = Run(o, c.target);
    ASSERT_TRUE(j.landed) << c.what;
    // Guards the indexing below, which reads up to step T.
    ASSERT_GT(j.steps.size(), static_cast<std::size_t>(c.stepsToT)) << c.what;
    // Entry i holds the position after step i + 1, so T = 40 puts the middle key at entry 19, and
    // step T - 1 at entry 38.
    EXPECT_NEAR(j.steps[c.stepsToT / 2 - 1].y, c.middle, 1e-4f) << c.what << ": the middle key";
    EXPECT_GT(std::abs(j.steps[c.stepsToT - 2].y - c.endHeight), 0.05f) << c.what << ": still coming down";
    for (std::size_t i = c.stepsToT; i < j.steps.size(); ++i)
      ASSERT_NEAR(j.steps[i - 1].y, c.endHeight, 1e-5f) << c.what << ": settled from T on, step " << i;
    if (c.speed > 0) {
      // Checked at each step before T, so a mover that eased in or out would fail even with the
      // right total time: 4 units at speed 6 must be 0.1 further every frame, up to 3.9 after step
      // 39.
      for (int i = 0; i + 1 < c.stepsToT; ++i)
        ASSERT_NEAR(Planar(j.steps[i], c.from), c.speed * kDt * static_cast<float>(i + 1), 1e-4f)
            << c.what << ", step " << i + 1;
      // At the target on the step that reaches T, landed on the next frame.
      EXPECT_EQ(j.steps.size(), static_cast<std::size_t>(c.stepsToT + 1)) << c.what;
    }
    ExpectNear(j.steps.back(), c.target, c.what, 1e-5f);
    runtime.Destroy(o);
    Frames(1);
  }
}

TEST_F(JumpMovers, ATargetInTheOwnCellLandsOnTheFirstFrameWithoutMoving) {
  struct Case {
    const char* what;
    rt::Vec3 target;
  } const cases[] = {
      {"the cell centre", {1.5f, 0.7f, 2.5f}},
      {"elsewhere in the cell: snapped to its centre", {1.2f, 0.7f, 2.9f}},
  };
  // The mover must go through its landing even when there is nothing to travel: it removes itself
  // within one frame and leaves the controller enabled. The position is compared exactly, as start
  // and snapped target are the same cell centre.
  for (const Case& c : cases) {
    rt::SceneObject& o = Thing({1.5f, 0.7f, 2.5f});
    auto& walk = o.AddComponent<SmartCharacterController>();
    Jump j = Run(o, c.target);
    EXPECT_TRUE(j.landed) << c.what;
    EXPECT_EQ(j.steps.size(), 1u) << c.what;
    EXPECT_EQ(o.GetTransform().Position(), rt::Vec3(1.5f, 0.7f, 2.5f)) << c.what;
    EXPECT_TRUE(walk.Enabled()) << c.what;
    runtime.Destroy(o);
    Frames(1);
  }
}

TEST_F(JumpMovers, TheFirstOfEachListedComponentIsOffForTheJumpAndOnAfterwardsWhateverItWasBefore) {
  rt::SceneObject& o = Thing({0.5f, 0, 0.5f});
  auto& walk = o.AddComponent<SmartCharacterController>();
  auto& second = o.AddComponent<SmartCharacterController>();
  auto& paster = o.AddComponent<BombPaster>();
  auto& frog = o.AddComponent<FrogAI>();
  // Off before the jump and expected on after it: landing enables the listed components without
  // remembering their earlier state.
  paster.SetEnabled(false);
  o.AddComponent<JumpMover>().targetPos = {0.9f, 0, 3.1f};
  Frames(1);
  EXPECT_FALSE(walk.Enabled());
  EXPECT_FALSE(paster.Enabled());
  EXPECT_FALSE(frog.Enabled());
  EXPECT_TRUE(second.Enabled());
  int frames = 1;
  // The check stands at the top of the loop, so it runs only in frames where the mover is still
  // there. Three units take about 35 frames, well within the 100 allowed.
  while (o.GetComponent<JumpMover>() && frames < 100) {
    EXPECT_FALSE(walk.Enabled());
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(o.GetComponent<JumpMover>(), nullptr);
  ExpectNear(o.GetTransform().Position(), {0.5f, 0, 3.5f}, "the centre of the target's cell", 1e-5f);
  EXPECT_TRUE(walk.Enabled());
  EXPECT_TRUE(paster.Enabled());
  EXPECT_TRUE(frog.Enabled());
  EXPECT_TRUE(second.Enabled());
}

}  // namespace
}  // namespace gridblast::testing

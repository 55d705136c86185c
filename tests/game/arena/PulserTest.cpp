#include <gtest/gtest.h>

#include "game/arena/Pulser.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

namespace gridblast {
namespace {

// An object of scale (2, 1, 1) throbbing once a second, +-10 % along x, not at all along y and +-50 %
// along z; frames are 1/60 s.
class PulserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = &runtime.CreateObject("Throb");
    object->GetTransform().SetLocalScale({2, 1, 1});
    pulser = &object->AddComponent<Pulser>();
    pulser->amplitude = {0.1f, 0, 0.5f};
    pulser->frequency = 1;
  }
  void TearDown() override { rt::Time::SetTimeScale(1); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame();
  }
  void ExpectScale(rt::Vec3 expected) {
    rt::Vec3 s = object->GetTransform().LocalScale();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(s[axis], expected[axis], 1e-3f) << "axis " << axis;
  }

  rt::Runtime runtime;
  rt::SceneObject* object = nullptr;
  Pulser* pulser = nullptr;
};

TEST_F(PulserTest, ThrobsAroundTheScaleItStartedWith) {
  struct Case {
    int frames;  // after the previous case
    rt::Vec3 scale;
  };
  const Case cases[] = {
      {15, {2.2f, 1, 1.5f}},  // a quarter of the way: the widest
      {15, {2, 1, 1}},        // half way: back to the start
      {15, {1.8f, 1, 0.5f}},  // three quarters: the narrowest
      {15, {2, 1, 1}},        // a whole throb
      {600, {2, 1, 1}},       // ten more: no drift
  };
  int total = 0;
  for (const Case& c : cases) {
    Frames(c.frames);
    total += c.frames;
    SCOPED_TRACE(total);
    ExpectScale(c.scale);
  }
}

TEST_F(PulserTest, APauseHoldsIt) {
  Frames(15);
  rt::Time::SetTimeScale(0);
  Frames(20);
  ExpectScale({2.2f, 1, 1.5f});
}

TEST_F(PulserTest, APhaseStartsItPartWayThrough) {
  pulser->phase = 0.25f;
  Frames(1);
  // One frame past the widest point.
  rt::Vec3 s = object->GetTransform().LocalScale();
  EXPECT_NEAR(s.z, 1.5f, 0.01f);
  EXPECT_LT(s.z, 1.5f);
}

}  // namespace
}  // namespace gridblast

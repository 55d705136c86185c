#include "game/player/LerpCameraController.h"

#include <gtest/gtest.h>

#include "game/foundation/CameraSettings.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"

namespace gridblast {
namespace {

// A camera at the origin following a target at (3, 0.5, 7), 10 units behind it at a height of 12.
class FollowCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.moveSpeed = 4;
    settings.distance = 10;
    settings.height = 12;
    settings.shiftModifier = 0.1f;
    target = &runtime.CreateObject("Target");
    target->GetTransform().SetPosition({3, 0.5f, 7});
    camera = &runtime.CreateObject("Camera");
    follow = &camera->AddComponent<LerpCameraController>();
    follow->cameraSettings = &settings;
    follow->target = target->Self();
  }
  // Five seconds: twenty smoothing times.
  void Settle() {
    for (int i = 0; i < 300; ++i) runtime.Frame(rt::Time::kHeadlessStep);
  }
  void ExpectAt(rt::Vec3 expected) const {
    rt::Vec3 p = camera->GetTransform().Position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
    EXPECT_NEAR(p.z, expected.z, 1e-4f);
  }

  rt::Runtime runtime;
  CameraSettings settings;
  rt::SceneObject* target = nullptr;
  rt::SceneObject* camera = nullptr;
  LerpCameraController* follow = nullptr;
};

TEST_F(FollowCamera, SettlesAtTheAbsoluteHeightBehindTheTarget) {
  Settle();
  ExpectAt({3, 12, -3});
}

TEST_F(FollowCamera, TheHorizontalInputShiftsTheGoalSideways) {
  struct Case {
    rt::Vec2 input;
    float shift;
  };
  // The walking velocity's x is clamped to -1..1 before it is scaled; its y never counts.
  const Case cases[] = {{{4, 0}, 0.1f}, {{-0.2f, 3.99f}, -0.02f}};
  for (const Case& c : cases) {
    follow->Shift(c.input);
    EXPECT_NEAR(follow->shiftValue, c.shift, 1e-6f) << c.input.x;
    Settle();
    ExpectAt({3 + c.shift, 12, -3});
  }
}

}  // namespace
}  // namespace gridblast

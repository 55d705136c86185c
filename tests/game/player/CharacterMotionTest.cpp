/*
 * Checks how a movement request becomes motion, facing and an animation value. A driver component
 * hands its request to the axis controller every frame. That controller smooths the request for
 * the facing and the animator, while the character itself travels at the raw request through
 * SmartCharacterController, which also adds gravity. The last two tests switch the driver off and
 * call SimpleMove directly, so that only their own requests count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/player/CharacterAxisController.h"
#include "game/player/SmartCharacterController.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/physics/CharacterMover.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/render/Animator.h"

namespace gridblast {
namespace {

constexpr float kDt = rt::Time::kHeadlessStep;

// Drives a character every frame the way the touch controller or an enemy does.
class Driver : public rt::Component {
 public:
  // Stays in force until a test changes it, so every frame repeats the same request.
  rt::Vec2 request{0};

 protected:
  void OnUpdate() override { GetComponent<CharacterAxisController>()->CompositeMove(request); }
};

// One walking character high above an empty world.
class CharacterMotion : public ::testing::Test {
 protected:
  void SetUp() override {
    character = &runtime.CreateObject("Character");
    // High enough that nothing is touched during a test, so falling never mixes with ground
    // contact.
    character->GetTransform().SetPosition({0, 10, 0});
    mover = &character->AddComponent<rt::CharacterMover>();
    smart = &character->AddComponent<SmartCharacterController>();
    animator = &character->AddComponent<rt::Animator>();
    axis = &character->AddComponent<CharacterAxisController>();
    driver = &character->AddComponent<Driver>();
    runtime.Frame(kDt);  // first frame: everything starts
  }
  rt::Vec3 Position() const { return character->GetTransform().Position(); }
  float Walk() const { return animator->GetFloat("InputMagnitude"); }

  rt::Runtime runtime;
  // Takes the runtime in its constructor, so it must be declared after it.
  rt::PhysicsWorld world{runtime};
  rt::SceneObject* character = nullptr;
  rt::CharacterMover* mover = nullptr;
  SmartCharacterController* smart = nullptr;
  rt::Animator* animator = nullptr;
  CharacterAxisController* axis = nullptr;
  Driver* driver = nullptr;
};

TEST_F(CharacterMotion, SmoothingFollowsTheRequestAtTheSetRate) {
  struct Case {
    float acceleration;
    rt::Vec2 expected;  // after one frame from rest towards (4, 0)
  };
  // The share covered in a frame is acceleration times the step, at most 1. At 60 steps a second,
  // 30 gives 0.5 and so 2 of 4, 60 gives exactly 1, and 600 would give 10 but stops at the
  // request.
  const Case cases[] = {{60, {4, 0}}, {600, {4, 0}}, {30, {2, 0}}, {0, {0, 0}}};
  for (const auto& c : cases) {
    // The cases share one character, so each must start again from rest.
    axis->smoothDirection = rt::Vec2(0);
    axis->acceleration = c.acceleration;
    driver->request = {4, 0};
    rt::Vec3 start = Position();
    runtime.Frame(kDt);
    EXPECT_NEAR(axis->smoothDirection.x, c.expected.x, 1e-5f) << c.acceleration;
    // The character itself travels at the raw request at once.
    EXPECT_NEAR(Position().x - start.x, 4 * kDt, 1e-4f) << c.acceleration;
    EXPECT_EQ(axis->smoothDirection.y, 0) << c.acceleration;
    // A quarter of the smoothed length: 4 gives 1, and the half-way 2 gives 0.5.
    EXPECT_NEAR(Walk(), glm::length(c.expected) * 0.25f, 1e-5f) << c.acceleration;
  }
}

TEST_F(CharacterMotion, FacingFollowsTheSmoothedRequestAndAZeroRequestKeepsIt) {
  axis->acceleration = 60;  // one frame reaches the request
  driver->request = {-4, 0};
  runtime.Frame(kDt);
  // Yaw is counted from +z, so walking towards -x is -90 and towards +x is 90.
  EXPECT_NEAR(character->GetTransform().Yaw(), -90, 1e-3f);
  driver->request = {4, 0};
  runtime.Frame(kDt);
  EXPECT_NEAR(character->GetTransform().Yaw(), 90, 1e-3f);
  EXPECT_NEAR(Walk(), 1, 1e-5f);

  axis->acceleration = 6;  // a tenth of the way per frame
  driver->request = {0, 0};
  // Each frame keeps nine tenths, so five frames take the value from 1 to about 0.59: falling
  // every time, yet never zero.
  float before = Walk();
  for (int i = 0; i < 5; ++i) {
    runtime.Frame(kDt);
    EXPECT_LT(Walk(), before);
    EXPECT_GT(Walk(), 0);
    before = Walk();
    EXPECT_NEAR(character->GetTransform().Yaw(), 90, 1e-3f);
  }
  // Once the smoothed request has no length left, the facing still stays.
  axis->smoothDirection = rt::Vec2(0);
  runtime.Frame(kDt);
  EXPECT_NEAR(character->GetTransform().Yaw(), 90, 1e-3f);
  EXPECT_EQ(Walk(), 0);
}

TEST_F(CharacterMotion, RequestsOfOneFrameAddUpWithOneGravityStep) {
  driver->SetEnabled(false);
  rt::Vec3 start = Position();
  // Both calls come before the frame and are only collected; the frame then applies their sum, (1,
  // 0, 2), in one move.
  smart->SimpleMove({1, 0, 0});
  smart->SimpleMove({0, 0, 2});
  runtime.Frame(kDt);
  // Gravity acts as a plain velocity here. Were it added once per request, two requests would
  // double the drop.
  rt::Vec3 expected = start + (rt::Vec3(1, 0, 2) + rt::Physics::Gravity()) * kDt;
  EXPECT_NEAR(Position().x, expected.x, 1e-4f);
  EXPECT_NEAR(Position().y, expected.y, 1e-4f);
  EXPECT_NEAR(Position().z, expected.z, 1e-4f);

  // Consumed: the next frame only falls, and at the same speed (gravity is not accumulated).
  start = Position();
  runtime.Frame(kDt);
  expected = start + rt::Physics::Gravity() * kDt;
  EXPECT_NEAR(Position().x, expected.x, 1e-4f);
  EXPECT_NEAR(Position().y, expected.y, 1e-4f);
  EXPECT_NEAR(Position().z, expected.z, 1e-4f);
}

TEST_F(CharacterMotion, ARequestMadeWhileDisabledIsDropped) {
  driver->SetEnabled(false);
  smart->SetEnabled(false);
  smart->SimpleMove({5, 0, 0});
  rt::Vec3 start = Position();
  runtime.Frame(kDt);
  // Exact equality: with the component disabled not even gravity moves the character.
  EXPECT_EQ(Position(), start);

  smart->SetEnabled(true);
  runtime.Frame(kDt);
  rt::Vec3 expected = start + rt::Physics::Gravity() * kDt;
  // A request kept from the disabled time would show here as 5 / 60, about 0.083 units, far above
  // the tolerance.
  EXPECT_NEAR(Position().x, expected.x, 1e-4f);
  EXPECT_NEAR(Position().y, expected.y, 1e-4f);
}

}  // namespace
}  // namespace gridblast

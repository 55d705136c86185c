#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Animator.h"
#include "runtime/render/MeshRenderer.h"
#include "tests/support/LogCapture.h"

namespace rt {
namespace {

// A character as the game builds them: an animator on the root, a model child with a body and legs,
// and a trigger volume child without renderers that must never move.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& root = runtime.CreateObject("Zombie");
    model = &runtime.CreateObject("Model", &root);
    model->GetTransform().SetLocalPosition({0, 0.2f, 0});
    model->AddComponent<MeshRenderer>();
    leg = &runtime.CreateObject("LeftLeg", model);
    leg->AddComponent<MeshRenderer>();
    sight = &runtime.CreateObject("SightTrigger", &root);
    animator = &root.AddComponent<Animator>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(Time::kHeadlessStep);
  }
  Runtime runtime;
  SceneObject* model = nullptr;
  SceneObject* leg = nullptr;
  SceneObject* sight = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParameterRules) {
  gbtest::LogCapture warnings(log::Level::Warn);
  Animator& a = *animator;
  // Never set: zero and false, and unknown.
  EXPECT_EQ(a.GetFloat("InputMagnitude"), 0);
  EXPECT_FALSE(a.GetBool("Dashing"));
  EXPECT_FALSE(a.GetTrigger("Attack"));
  EXPECT_FALSE(a.HasParameter("Dashing"));
  a.SetFloat("InputMagnitude", 0.75f);
  a.SetBool("Dashing", true);
  EXPECT_EQ(a.GetFloat("InputMagnitude"), 0.75f);
  EXPECT_TRUE(a.GetBool("Dashing"));
  // A name keeps its first kind: other kinds are refused, with one warning per name.
  a.SetBool("InputMagnitude", true);
  a.SetBool("InputMagnitude", false);
  a.SetTrigger("Dashing");
  EXPECT_EQ(a.GetFloat("InputMagnitude"), 0.75f);
  EXPECT_FALSE(a.GetBool("InputMagnitude"));
  EXPECT_TRUE(a.GetBool("Dashing"));
  EXPECT_FALSE(a.GetTrigger("Dashing"));
  ASSERT_EQ(warnings.lines.size(), 2u);
  EXPECT_NE(warnings.lines[0].find("'InputMagnitude' is a float, not a bool"), std::string::npos);
  EXPECT_NE(warnings.lines[1].find("'Dashing' is a bool, not a trigger"), std::string::npos);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilUsedAndThenPlaysItsState) {
  Animator& a = *animator;
  a.SetTrigger("Wave");  // no state of that name: stays set
  a.SetTrigger("Attack");
  EXPECT_TRUE(a.GetTrigger("Attack"));
  EXPECT_EQ(a.CurrentState(), "Idle");
  Frames(1);
  EXPECT_FALSE(a.GetTrigger("Attack"));
  EXPECT_TRUE(a.GetTrigger("Wave"));
  EXPECT_EQ(a.CurrentState(), "Attack");
  a.ResetTrigger("Wave");
  EXPECT_FALSE(a.GetTrigger("Wave"));
  // A reset before the update cancels the action.
  Frames(60);
  a.SetTrigger("Attack");
  a.ResetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(a.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, PlayedStates) {
  struct Case {
    const char* state;
    int frames;
    const char* after;
  };
  const Case cases[] = {
      {"Play", 10, "Play"},  // an action, 0.4 s long
      {"Play", 30, "Idle"},  // over: back to the default state
      {"Attack", 23, "Attack"},
      {"Sleep", 120, "Sleep"},  // not an action: stays
  };
  for (const auto& c : cases) {
    animator->Play(c.state);
    EXPECT_EQ(animator->CurrentState(), c.state);
    EXPECT_EQ(animator->StateTime(), 0);
    Frames(c.frames);
    EXPECT_EQ(animator->CurrentState(), c.after) << c.state << " after " << c.frames << " frames";
    animator->Play("Idle");
  }
}

TEST_F(AnimatorTest, WalkingMovesTheModelPartsAndNeverTheTriggers) {
  Vec3 rest = model->GetTransform().LocalPosition();
  glm::quat legRest = leg->GetTransform().LocalRotation();
  Frames(5);
  EXPECT_EQ(model->GetTransform().LocalPosition(), rest);  // standing still: rest pose
  animator->SetFloat("InputMagnitude", 1);
  float highest = 0, lean = 0, swing = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    highest = std::max(highest, model->GetTransform().LocalPosition().y - rest.y);
    lean = std::max(lean, model->GetTransform().LocalEulerAngles().x);
    swing = std::max(swing,
                     glm::degrees(glm::angle(leg->GetTransform().LocalRotation() * glm::inverse(legRest))));
  }
  EXPECT_GT(highest, 0.04f);  // bobbing
  EXPECT_GT(lean, 5);         // leaning forward
  EXPECT_GT(swing, 20);       // legs swinging
  EXPECT_EQ(sight->GetTransform().LocalPosition(), Vec3(0));
  EXPECT_EQ(sight->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
  // Stopping settles back to the rest pose.
  animator->SetFloat("InputMagnitude", 0);
  Frames(30);
  EXPECT_NEAR(glm::distance(model->GetTransform().LocalPosition(), rest), 0, 1e-5f);
}

TEST_F(AnimatorTest, DashingAndJumpingChangeTheBodyShape) {
  animator->SetBool("Dashing", true);
  Frames(20);
  Vec3 dashing = model->GetTransform().LocalScale();
  EXPECT_LT(dashing.y, 0.95f);
  animator->SetBool("Dashing", false);
  animator->SetBool("Jumping", true);
  Frames(20);
  EXPECT_GT(model->GetTransform().LocalScale().y, 1.1f);
}

TEST_F(AnimatorTest, AFloatingBodyHoversStandingStillAndNeverMovesItsLegs) {
  animator->rig = Animator::Rig::Float;
  Vec3 rest = model->GetTransform().LocalPosition();
  glm::quat legRest = leg->GetTransform().LocalRotation();
  float low = 0, high = 0;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    float dy = model->GetTransform().LocalPosition().y - rest.y;
    low = std::min(low, dy);
    high = std::max(high, dy);
  }
  EXPECT_LT(low, -0.05f);
  EXPECT_GT(high, 0.05f);
  EXPECT_EQ(leg->GetTransform().LocalRotation(), legRest);
  animator->SetFloat("InputMagnitude", 1);
  Frames(30);
  EXPECT_GT(model->GetTransform().LocalEulerAngles().x, 5) << "leans into its drift";
}

TEST_F(AnimatorTest, PosesAreDeterministic) {
  auto run = [&] {
    animator->Play("Idle");
    animator->SetFloat("InputMagnitude", 0.6f);
    std::vector<Vec3> trace;
    for (int i = 0; i < 40; ++i) {
      animator->Advance(Time::kHeadlessStep);
      trace.push_back(model->GetTransform().LocalPosition());
    }
    return trace;
  };
  auto a = run();
  // A fresh character fed the same parameters moves the same way.
  SetUp();
  auto b = run();
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace rt

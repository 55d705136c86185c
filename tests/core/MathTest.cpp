/*
 * Checks the vector and angle helpers and the keyed curve against values worked out by hand. The
 * smoothing function takes its velocity by reference and updates it, so the same variable has to
 * be passed from step to step. Degenerate input, such as zero vectors, a zero time step or a curve
 * without keys, has defined results that are tested too.
 */
#include <gtest/gtest.h>

#include "runtime/core/Curve.h"
#include "runtime/core/MathUtil.h"

namespace {

TEST(MathTest, SmoothDampSettlesWithoutOvershoot) {
  glm::vec3 pos(0), vel(0), goal(3, 12, -3);
  float previous = glm::length(goal - pos);
  for (int i = 0; i < 600; ++i) {
    pos = rt::SmoothDamp(pos, goal, vel, 0.25f, 1.0f / 60);
    float d = glm::length(goal - pos);
    // Passing the goal would make the distance grow again at some step. The small allowance is for
    // rounding.
    ASSERT_LE(d, previous + 1e-6f);
    previous = d;
  }
  EXPECT_NEAR(glm::length(goal - pos), 0.0f, 1e-4f);
}

TEST(MathTest, SmoothDampWithZeroStepStaysPut) {
  glm::vec3 vel(0);
  glm::vec3 p = rt::SmoothDamp({1, 2, 3}, {5, 5, 5}, vel, 0.25f, 0.0f);
  EXPECT_EQ(p, glm::vec3(1, 2, 3));
}

TEST(MathTest, SmoothDampOneStepMatchesTheFormula) {
  // T = 0.25, omega = 8, dt = 0.1: x = 0.8, e = 1 / (1 + 0.8 + 0.3072 + 0.12032)
  glm::vec3 vel(0);
  float e = 1.0f / (1.0f + 0.8f + 0.48f * 0.64f + 0.235f * 0.512f);
  glm::vec3 p = rt::SmoothDamp({0, 0, 0}, {1, 0, 0}, vel, 0.25f, 0.1f);
  // The start minus the goal is -1, so temp is -0.8. With e about 0.449 the position becomes 1 -
  // 1.8 * 0.449, about 0.192, and the velocity 6.4 * 0.449, about 2.87.
  float change = -1, temp = (0 + 8 * change) * 0.1f;
  EXPECT_NEAR(p.x, 1 + (change + temp) * e, 1e-6f);
  EXPECT_NEAR(vel.x, (0 - 8 * temp) * e, 1e-5f);
}

TEST(MathTest, AnglesTakeTheShortWay) {
  struct {
    float a, b, delta;
  } cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {-90, 90, 180}, {720, 5, 5}};
  // From 10 to 350 the plain difference is 340, and a full turn less gives -20. Exactly half a
  // turn comes out as +180, not -180.
  for (auto c : cases) EXPECT_NEAR(rt::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " -> " << c.b;
  // The short way from 350 to 10 is +20, of which a step of 5 is taken.
  EXPECT_NEAR(rt::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
  EXPECT_NEAR(rt::Angle({0, 0, 1}, {1, 0, 0}), 90, 1e-4f);
  // A zero vector has no direction, and the result is 0 rather than NaN.
  EXPECT_EQ(rt::Angle({0, 0, 0}, {1, 0, 0}), 0);
}

TEST(MathTest, NormaliseKeepsZeroAndMoveTowardsStopsAtTarget) {
  EXPECT_EQ(rt::SafeNormalize(glm::vec3(0)), glm::vec3(0));
  EXPECT_EQ(rt::SafeNormalize(glm::vec2(0)), glm::vec2(0));
  EXPECT_NEAR(glm::length(rt::SafeNormalize(glm::vec3(3, 0, 4))), 1.0f, 1e-6f);
  // The step of 5 is longer than the distance of 1, so it ends on the target.
  EXPECT_EQ(rt::MoveTowards(glm::vec3(0), glm::vec3(1, 0, 0), 5), glm::vec3(1, 0, 0));
  EXPECT_NEAR(rt::MoveTowards(glm::vec3(0), glm::vec3(10, 0, 0), 2).x, 2.0f, 1e-6f);
}

}  // namespace

namespace {

// The arc of a jump of 4 units that lasts 1 s: up steeply, level at height 2 half way, down steeply.
TEST(CurveTest, AHermiteArcPassesItsKeysWithTheirSlopesAndIsFlatOutside) {
  // Each key holds time, value, slope on arrival and slope on leaving.
  rt::Curve arc({{0, 0, 0, 10}, {0.5f, 2, 0, 0}, {1, 0, -10, 0}});
  EXPECT_FLOAT_EQ(arc.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(arc.Evaluate(0.5f), 2);
  EXPECT_FLOAT_EQ(arc.Evaluate(1), 0);
  EXPECT_FLOAT_EQ(arc.Evaluate(-1), 0) << "before the first key";
  EXPECT_FLOAT_EQ(arc.Evaluate(3), 0) << "after the last key";
  // Slopes are measured as differences over this small step, hence the wide tolerances.
  const float h = 1e-3f;
  EXPECT_NEAR((arc.Evaluate(h) - arc.Evaluate(0)) / h, 10, 0.1f) << "leaves with the out-slope";
  EXPECT_NEAR((arc.Evaluate(0.5f + h) - arc.Evaluate(0.5f - h)) / (2 * h), 0, 0.01f) << "level at the top";
  EXPECT_NEAR((arc.Evaluate(1) - arc.Evaluate(1 - h)) / h, -10, 0.1f) << "arrives with the in-slope";
  // The Hermite value half way up: (1/2)·0 + (1/8)·0.5·10 + (1/2)·2 = 1.625.
  EXPECT_FLOAT_EQ(arc.Evaluate(0.25f), 1.625f);
  EXPECT_FLOAT_EQ(rt::Curve().Evaluate(0.3f), 0);
}

}  // namespace

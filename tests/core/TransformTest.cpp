/*
 * Checks directions, parent and child poses and Euler angles of transforms. Angles are in degrees,
 * and a yaw of 0 faces along +z. World positions are worked out through the parent's position,
 * rotation and scale.
 */
#include <gtest/gtest.h>

#include "runtime/core/Runtime.h"

namespace {

// Compares with a tolerance, since rotations leave small rounding errors.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(TransformTest, YawTurnsForwardFromZTowardsX) {
  rt::Runtime runtime;
  auto& t = runtime.CreateObject("A").GetTransform();
  ExpectNear(t.Forward(), {0, 0, 1});
  ExpectNear(t.Right(), {1, 0, 0});
  t.SetYaw(90);
  ExpectNear(t.Forward(), {1, 0, 0});
  EXPECT_NEAR(t.Yaw(), 90, 1e-4f);
  t.SetLookRotation({-1, 0, 0});
  EXPECT_NEAR(t.Yaw(), -90, 1e-4f);
  t.SetLookRotation({0, 0, 0});
  EXPECT_NEAR(t.Yaw(), -90, 1e-4f) << "a zero direction keeps the facing";
}

TEST(TransformTest, ChildrenFollowParentsAndReparentingKeepsWorldPose) {
  rt::Runtime runtime;
  auto& parent = runtime.CreateObject("P");
  auto& child = runtime.CreateObject("C", &parent);
  child.GetTransform().SetLocalPosition({0, 0, 1});
  parent.GetTransform().SetPosition({2, 0, 0});
  parent.GetTransform().SetYaw(90);
  // The local offset (0, 0, 1) turned by 90 degrees becomes (1, 0, 0), and the parent's (2, 0, 0)
  // is added.
  ExpectNear(child.GetTransform().Position(), {3, 0, 0});
  unsigned before = child.GetTransform().Version();
  parent.GetTransform().SetPosition({4, 0, 0});
  EXPECT_NE(child.GetTransform().Version(), before) << "a parent's move shows in the child's version";

  // Keeps the world position of 4 + 1 = 5, which now becomes the local one.
  child.SetParent(nullptr, true);
  ExpectNear(child.GetTransform().Position(), {5, 0, 0});
  auto& other = runtime.CreateObject("O");
  other.GetTransform().SetLocalScale({2, 2, 2});
  // Keeps the local position instead, so the new parent's scale of 2 turns 5 into 10.
  child.SetParent(&other, false);
  ExpectNear(child.GetTransform().Position(), {10, 0, 0});
  EXPECT_EQ(child.Path(), "O/C");
}

TEST(TransformTest, EulerAnglesRoundTrip) {
  rt::Runtime runtime;
  auto& t = runtime.CreateObject("A").GetTransform();
  t.SetLocalEulerAngles({30, 45, 10});
  ExpectNear(t.LocalEulerAngles(), {30, 45, 10});
}

}  // namespace

/*
 * Checks that the physics world keeps up with its colliders as transforms, fields, layers and
 * active states change, and as objects or the world itself come and go. Most tests put a box on
 * the x axis and measure the distance to its near face with one ray, so a change shows up as a new
 * number. Some changes are expected at once, others only after a sync or a frame, and the tests
 * keep those apart.
 */
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

using rt::Physics;
using rt::Vec3;

namespace {

// Distance from the origin along +x to the first collider, or -1.
float RayX(float y = 0.5f, float z = 0) {
  // A real hit is never negative, so -1 can stand for a miss.
  auto hit = Physics::RayCast({0, y, z}, {1, 0, 0});
  return hit ? hit->distance : -1;
}

TEST_F(PhysicsFixture, ColliderFollowsItsObjectAndItsParents) {
  auto& parent = Object("parent", {5, 0, 0});
  // The position given is in world space, so the child's local offset from its parent is (0, 0.5,
  // 0).
  auto& child = Object("child", {5, 0.5f, 0}, 0, &parent);
  child.AddComponent<rt::BoxCollider>();
  EXPECT_NEAR(RayX(), 4.5f, 1e-5);

  parent.GetTransform().SetPosition({7, 0, 0});
  EXPECT_NEAR(RayX(), 6.5f, 1e-5) << "a parent's move carries the child's collider";

  // Scaling by 2 doubles both the child's offset and its box: centre at (7, 1, 0), half-size 1,
  // near face at x 6.
  parent.GetTransform().SetLocalScale(Vec3(2));
  EXPECT_NEAR(RayX(1.0f), 6, 1e-5) << "scale grows the box (centre now at y 1)";

  parent.GetTransform().SetLocalScale(Vec3(1));
  parent.GetTransform().SetYaw(90);  // child at local (0, 0.5, 0) stays put; the box turns with it
  // Local z 2 becomes world x 7 + 2 = 9, which puts the near face at 8.5.
  child.GetTransform().SetLocalPosition({0, 0.5f, 2});  // local +z is world +x now
  EXPECT_NEAR(RayX(), 8.5f, 1e-5);
}

TEST_F(PhysicsFixture, FieldsSetAfterAddingTakeEffect) {
  auto& box = Box("box", {5, 0.5f, 0});
  box.size = {3, 1, 1};
  EXPECT_NEAR(RayX(), 3.5f, 1e-5);
  // The offset moves the box's centre to x 6, and half its width of 3 brings the face to 4.5.
  box.center = {1, 0, 0};
  EXPECT_NEAR(RayX(), 4.5f, 1e-5);
  auto& ball = Sphere("ball", {0, 0.5f, 5}, 0.5f);
  ball.radius = 1;
  auto hit = Physics::RayCast({0, 0.5f, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4, 1e-5);

  runtime.Frame();
  // The world has stepped by now, so this edit is followed by an explicit Sync before the query;
  // the next one relies on the frame instead. With the centre at x 6, widths 5 and 7 give 3.5 and
  // 2.5.
  box.size = {5, 1, 1};
  world.Sync();
  EXPECT_NEAR(RayX(), 3.5f, 1e-5) << "a later edit is seen after a sync";
  box.size = {7, 1, 1};
  runtime.Frame();
  EXPECT_NEAR(RayX(), 2.5f, 1e-5) << "and after the next step";
}

TEST_F(PhysicsFixture, ColliderLeavesTheWorldWhenDisabledDeactivatedOrDestroyed) {
  auto& box = Box("box", {5, 0.5f, 0});
  auto& o = box.Object();
  EXPECT_TRUE(box.InWorld());
  box.SetEnabled(false);
  EXPECT_EQ(RayX(), -1);
  box.SetEnabled(true);
  EXPECT_NEAR(RayX(), 4.5f, 1e-5);

  auto& parent = Object("parent", {0, 0, 0});
  o.SetParent(&parent);
  parent.SetActive(false);
  EXPECT_FALSE(box.InWorld());
  EXPECT_EQ(RayX(), -1);
  // On return the collider must take its place from the current transform, not from where it was
  // when it left.
  o.GetTransform().SetPosition({9, 0.5f, 0});  // moved while out of the world
  parent.SetActive(true);
  EXPECT_NEAR(RayX(), 8.5f, 1e-5);

  runtime.Destroy(o);
  EXPECT_NEAR(RayX(), 8.5f, 1e-5) << "destruction happens at the end of the frame";
  runtime.Frame();
  EXPECT_EQ(RayX(), -1);
  EXPECT_EQ(world.ColliderCount(), 0u);
}

// A large scene's colliders, coming up together, join the world together: the first query after sees
// every one, an edit made right after the load counts, and one switched off before anything asked
// leaves no trace.
TEST_F(PhysicsFixture, ALargeSceneComingUpTogetherIsInTheWorldAtOnce) {
  auto& scene = runtime.CreateObject("scene");
  auto make = [&](const std::string& name, Vec3 at) -> rt::BoxCollider& {
    auto& o = runtime.CreateObject(name, &scene);
    o.GetTransform().SetPosition(at);
    return static_cast<rt::BoxCollider&>(o.AttachComponent(std::make_unique<rt::BoxCollider>()));
  };
  // The tiles form a 100 by 50 sheet whose top is at y -0.5, below the ray at y 0.5, so they add
  // bulk without affecting the measured distance.
  for (int i = 0; i < 5000; ++i) make("tile", {static_cast<float>(i % 100), -1, static_cast<float>(i / 100)});
  auto& near = make("near", {5, 0.5f, 0});
  auto& next = make("next", {8, 0.5f, 0});
  runtime.Awaken(scene);
  next.size = {3, 1, 1};
  near.SetEnabled(false);
  // The 5000 tiles and "next"; "near" was switched off before the first query and must not be
  // counted.
  EXPECT_EQ(world.ColliderCount(), 5001u);
  EXPECT_NEAR(RayX(), 6.5f, 1e-5);
  // The query box fits inside a single tile, so any duplicate entry would show in the count.
  EXPECT_EQ(Physics::OverlapBox({50, -1, 25}, Vec3(0.2f)).size(), 1u);
  near.SetEnabled(true);
  EXPECT_NEAR(RayX(), 4.5f, 1e-5);
  runtime.Destroy(near.Object());
  runtime.Frame();
  EXPECT_NEAR(RayX(), 6.5f, 1e-5);
  EXPECT_EQ(world.ColliderCount(), 5001u);
}

TEST_F(PhysicsFixture, LayerChangeIsSeenAtOnce) {
  auto& box = Box("box", {5, 0.5f, 0}, Vec3(1), 2);
  auto mask = rt::LayerSet::Of(2);
  EXPECT_TRUE(Physics::RayCast({0, 0.5f, 0}, {1, 0, 0}, Physics::kInfinity, mask));
  // No frame or sync follows, so the query itself must see the new layer.
  box.Object().SetLayer(3);
  EXPECT_FALSE(Physics::RayCast({0, 0.5f, 0}, {1, 0, 0}, Physics::kInfinity, mask));
}

TEST_F(PhysicsFixture, DebugViewListsWorldShapes) {
  auto& box = Box("box", {1, 2, 3}, {2, 4, 6});
  box.Object().GetTransform().SetLocalScale({1, 0.5f, 1});
  Capsule("pillar", {0, 1, 0}, 0.25f, 3);
  std::vector<rt::WorldShape> shapes;
  std::vector<rt::Collider*> colliders;
  Physics::ForEachCollider([&](rt::Collider& c, const rt::WorldShape& s) {
    colliders.push_back(&c);
    shapes.push_back(s);
  });
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(colliders[0], &box);
  EXPECT_EQ(shapes[0].kind, rt::ShapeKind::Box);
  EXPECT_EQ(shapes[0].center, Vec3(1, 2, 3));
  // Scale is already applied: size (2, 4, 6) times (1, 0.5, 1), halved, is (1, 1, 3).
  EXPECT_EQ(shapes[0].halfExtents, Vec3(1, 1, 3));
  EXPECT_EQ(shapes[1].kind, rt::ShapeKind::Capsule);
  EXPECT_EQ(shapes[1].radius, 0.25f);
  EXPECT_EQ(shapes[1].height, 3.0f);
  // The upper end of the capsule's core segment: centre 1 plus half the height 1.5 less the radius
  // 0.25 gives 2.25.
  EXPECT_EQ(shapes[1].SegmentB(), Vec3(0, 2.25f, 0));
}

// Uses a plain TEST because the fixture already holds a world, and this one needs a collider that
// exists before any world does.
TEST(PhysicsWorldLifetime, CollidersJoinAWorldMadeLaterAndOutliveOne) {
  rt::Runtime runtime;
  auto& o = runtime.CreateObject("box");
  o.GetTransform().SetPosition({5, 0.5f, 0});
  auto& box = o.AddComponent<rt::BoxCollider>();
  EXPECT_FALSE(box.InWorld());
  {
    rt::PhysicsWorld world(runtime);
    EXPECT_EQ(rt::PhysicsWorld::Current(), &world);
    EXPECT_EQ(rt::PhysicsWorld::Of(runtime), &world);
    EXPECT_TRUE(box.InWorld());
    EXPECT_NEAR(RayX(), 4.5f, 1e-5);
  }
  EXPECT_FALSE(box.InWorld());
  EXPECT_EQ(rt::PhysicsWorld::Current(), nullptr);
  EXPECT_EQ(RayX(), -1) << "without a world queries find nothing";
  // With the world gone, switching the collider and running a frame must still work; there is
  // nothing to assert beyond getting through it.
  box.SetEnabled(false);
  box.SetEnabled(true);
  runtime.Frame();
}

}  // namespace

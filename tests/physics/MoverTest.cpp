#include <cmath>

#include "PhysicsFixture.h"
#include "runtime/physics/CharacterMover.h"

using rt::Physics;
using rt::Vec3;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSkin = 0.01f;

class Mover : public PhysicsFixture {
 protected:
  // A floor of unit boxes (top at y 0) over x, z in [-8, 8): its seams are what a walker must not
  // notice.
  void Floor() {
    for (int x = -8; x < 8; ++x)
      for (int z = -8; z < 8; ++z) Box("floor", {x + 0.5f, -0.5f, z + 0.5f}, Vec3(1), 1);
  }
  // A character of radius 0.4 and height 2 whose object stands at its feet.
  rt::CharacterMover& Character(Vec3 feet) {
    auto& m = Object("character", feet, 8).AddComponent<rt::CharacterMover>();
    m.radius = 0.4f;
    m.height = 2;
    m.center = {0, 1, 0};
    return m;
  }
  static Vec3 Feet(const rt::CharacterMover& m) { return m.Object().GetTransform().Position(); }
  // One frame of walking at `velocity` plus gravity, as the character motion applies it.
  static void Step(rt::CharacterMover& m, Vec3 velocity) { m.Move((velocity + Physics::Gravity()) * kDt); }
};

TEST_F(Mover, StandsOnTheFloorUnderGravity) {
  Floor();
  auto& m = Character({0.5f, 1.5f, 0.5f});
  for (int i = 0; i < 60; ++i) Step(m, Vec3(0));
  EXPECT_TRUE(m.IsGrounded());
  EXPECT_GE(Feet(m).y, 0);
  EXPECT_LE(Feet(m).y, kSkin + 1e-3f);
  float rest = Feet(m).y;
  for (int i = 0; i < 60; ++i) Step(m, Vec3(0));
  EXPECT_NEAR(Feet(m).y, rest, 1e-5) << "no creeping into the floor or up from it";
  EXPECT_NEAR(Feet(m).x, 0.5f, 1e-5);
}

TEST_F(Mover, FallsWhileAirborne) {
  Floor();
  auto& m = Character({0.5f, 3, 0.5f});
  Step(m, Vec3(0));
  EXPECT_FALSE(m.IsGrounded());
  EXPECT_NEAR(Feet(m).y, 3 - 9.81f * kDt, 1e-5);
}

TEST_F(Mover, WalksAcrossFloorSeamsAtFullSpeed) {
  Floor();
  auto& m = Character({-6.5f, 0, 0.5f});
  for (int i = 0; i < 120; ++i) Step(m, {4, 0, 1});
  EXPECT_NEAR(Feet(m).x, -6.5f + 8, 1e-3);
  EXPECT_NEAR(Feet(m).z, 0.5f + 2, 1e-3);
  EXPECT_TRUE(m.IsGrounded());
}

TEST_F(Mover, SlidesDiagonallyAlongAWall) {
  Floor();
  for (int x = -8; x < 8; ++x) Box("wall", {x + 0.5f, 0.5f, 3.5f}, Vec3(1), 5);  // face at z = 3
  auto& m = Character({-6.5f, 0, 0.5f});
  for (int i = 0; i < 120; ++i) Step(m, {3, 0, 3});
  EXPECT_NEAR(Feet(m).z, 3 - 0.4f - kSkin, 2e-3) << "kept off the wall by the skin";
  EXPECT_NEAR(Feet(m).x, -6.5f + 6, 1e-3) << "the wall's seams do not slow the slide";
  EXPECT_TRUE(m.IsGrounded());
}

TEST_F(Mover, StoppedByABoxWithoutTunnelling) {
  Floor();
  Box("crate", {3.5f, 0.5f, 0.5f}, Vec3(1), 4);
  Box("plank", {0.5f, 0.5f, -3.05f}, {3, 2, 0.1f}, 4);  // thin: 0.1 thick
  auto& m = Character({0.5f, 0, 0.5f});
  for (int i = 0; i < 60; ++i) Step(m, {10, 0, 0});
  EXPECT_NEAR(Feet(m).x, 3 - 0.4f - kSkin, 2e-3);
  EXPECT_NEAR(Feet(m).z, 0.5f, 1e-4);

  auto& fast = Character({0.5f, 0, -0.5f});
  for (int i = 0; i < 60; ++i) Step(fast, {0, 0, -10});
  EXPECT_NEAR(Feet(fast).z, -3 + 0.4f + kSkin, 2e-3);
  fast.Move({0, 0, -50});  // one huge step does not jump the plank either
  EXPECT_GT(Feet(fast).z, -3);
}

TEST_F(Mover, LeavesACornerWithoutSticking) {
  Floor();
  Box("wallX", {2.5f, 0.5f, 0}, {1, 1, 6}, 5);  // face at x = 2
  Box("wallZ", {0, 0.5f, 2.5f}, {6, 1, 1}, 5);  // face at z = 2
  auto& m = Character({0, 0, 0});
  for (int i = 0; i < 90; ++i) Step(m, {4, 0, 4});
  Vec3 corner = Feet(m);
  EXPECT_NEAR(corner.x, 2 - 0.4f - kSkin, 2e-3);
  EXPECT_NEAR(corner.z, 2 - 0.4f - kSkin, 2e-3);
  for (int i = 0; i < 10; ++i) Step(m, {4, 0, 4});
  EXPECT_NEAR(glm::distance(Feet(m), corner), 0, 1e-4) << "no jitter in the corner";
  for (int i = 0; i < 30; ++i) Step(m, {-4, 0, 2});  // away along the wall in z
  EXPECT_NEAR(Feet(m).x, corner.x - 2, 1e-3);
  EXPECT_NEAR(Feet(m).z, corner.z, 1e-3);
}

TEST_F(Mover, PushesOutOfAStartingPenetration) {
  Floor();
  Box("crate", {1.5f, 0.5f, 0.5f}, Vec3(1), 4);
  auto& m = Character({0.8f, 0, 0.5f});  // 0.3 into the crate
  m.Move(Vec3(0));
  EXPECT_LE(Feet(m).x, 1 - 0.4f + 1e-4f);
  EXPECT_GT(Feet(m).x, 1 - 0.4f - 0.05f);
}

// Something that lands on the character (a leaping enemy) must not pin it: whatever the overlap,
// walking away from it works.
struct LandedOn {
  const char* what;
  Vec3 offset;  // of the sphere's centre from the capsule's axis at mid-height
};

void PrintTo(const LandedOn& c, std::ostream* os) {
  *os << c.what;
}
class MoverUnder : public Mover, public ::testing::WithParamInterface<LandedOn> {};

TEST_P(MoverUnder, WalksOutOfABodyThatLandedOnIt) {
  Floor();
  auto& m = Character({0.5f, 0, 0.5f});
  Sphere("frog", Vec3(0.5f, 1, 0.5f) + GetParam().offset, 0.35f, 4);
  for (int i = 0; i < 60; ++i) Step(m, {-4, 0, 0});
  EXPECT_LT(Feet(m).x, -1.5f) << "walked a good way out";
  EXPECT_NEAR(Feet(m).y, 0, 0.02f) << "still on the floor";
}

INSTANTIATE_TEST_SUITE_P(Overlaps, MoverUnder,
                         ::testing::Values(LandedOn{"NearlyCentred", {0.15f, 0, -0.15f}},
                                           LandedOn{"DeadCentre", {0, 0, 0}},
                                           LandedOn{"OnItsHead", {0.1f, 0.8f, 0}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Mover, MovesOnlyItselfAndPassesTriggersAndItsOwnChildren) {
  Floor();
  auto& crate = Box("crate", {2.5f, 0.5f, 0.5f}, Vec3(1), 4);
  Box("volume", {1.5f, 0.5f, 0.5f}, Vec3(1), 4, true);
  auto& m = Character({0.5f, 0, 0.5f});
  auto& sight = Object("sight", {1.5f, 1, 0.5f}, 8, &m.Object());
  sight.AddComponent<rt::BoxCollider>().size = Vec3(1.5f);  // solid, but part of the character
  for (int i = 0; i < 30; ++i) Step(m, {4, 0, 0});
  EXPECT_NEAR(Feet(m).x, 2 - 0.4f - kSkin, 2e-3);
  EXPECT_EQ(crate.Object().GetTransform().Position(), Vec3(2.5f, 0.5f, 0.5f));
  EXPECT_NEAR(sight.GetTransform().Position().x, Feet(m).x + 1, 1e-5) << "children ride along";
}

TEST_F(Mover, OtherMoversBlockAndQueriesSeeTheMover) {
  Floor();
  auto& a = Character({0.5f, 0, 0.5f});
  auto& b = Character({3.5f, 0, 0.5f});
  for (int i = 0; i < 60; ++i) Step(a, {4, 0, 0});
  EXPECT_NEAR(Feet(a).x, 3.5f - 0.8f - kSkin, 2e-3);
  EXPECT_EQ(Feet(b), Vec3(3.5f, 0, 0.5f));
  auto hit = Physics::RayCast({10, 1, 0.5f}, {-1, 0, 0}, Physics::kInfinity, rt::LayerSet::Of(8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &b);
  EXPECT_NEAR(hit->distance, 10 - 3.5f - 0.4f, 1e-4);
}

TEST_F(Mover, WithoutAWorldTheObjectJustMoves) {
  rt::Runtime bare;
  auto& m = bare.CreateObject("loose").AddComponent<rt::CharacterMover>();
  m.Move({1, 2, 3});
  EXPECT_EQ(m.Object().GetTransform().Position(), Vec3(1, 2, 3));
}

}  // namespace

namespace {

// A capsule that rests by the corner of a wall box, just clear of it, and walks past the corner: it
// slides round it instead of sticking (a charging enemy aimed past a corner once stood there for ever).
TEST_F(Mover, SlidesRoundAWallCornerItRestsAgainst) {
  Floor();
  Box("wall", {-0.5f, 0.5f, 1.5f}, Vec3(1), 4);  // x in [-1, 0], z in [1, 2]
  auto& m = Object("walker", {0.28f, 0.5f, 0.72f}, 8).AddComponent<rt::CharacterMover>();
  m.radius = 0.38f;
  m.height = 0.9f;
  // The corner (0, 1) is 0.396 from the axis: 0.016 clear of the capsule.
  for (int i = 0; i < 30; ++i) Step(m, {-6, 0, -0.75f});
  EXPECT_LT(Feet(m).x, -2) << "went past the corner";
}

}  // namespace

namespace {

// Something that comes down on the character's head (a leaping enemy landing on its cell) may push it
// aside, never down through the floor tile it stands on.
TEST_F(Mover, ABodyLandingOnItNeverPushesItThroughTheFloor) {
  for (int x = -4; x < 4; ++x)
    for (int z = -4; z < 4; ++z) Box("tile", {x + 0.5f, -0.05f, z + 0.5f}, {1, 0.1f, 1}, 1);
  auto& m = Object("player", {0.5f, 0.5f + kSkin, 0.5f}, 8).AddComponent<rt::CharacterMover>();
  m.radius = 0.35f;
  m.height = 1;
  auto& frog = Sphere("frog", {0.65f, 1.4f, 0.35f}, 0.35f, 4);
  for (int i = 0; i <= 60; ++i) {
    float y = std::max(0.5f, 1.4f - 0.03f * i);  // down onto the floor, then sitting there
    frog.Object().GetTransform().SetPosition({0.65f, y, 0.35f});
    Step(m, Vec3(0));
    ASSERT_GT(Feet(m).y, 0.5f - 0.05f) << "frame " << i << ": pushed into the floor";
  }
  for (int i = 0; i < 60; ++i) Step(m, {-4, 0, 0});
  EXPECT_LT(Feet(m).x, -1.5f) << "walks out from under it";
  EXPECT_NEAR(Feet(m).y, 0.5f, 0.02f);
}

}  // namespace

namespace {

// Squeezed in its cell by two bodies at once (a frog sitting on it, a second one landing on it and
// shoving it away) with boxes left and right and a wall behind: the character may end up overlapping
// the frogs, but never inside a box or the wall and never through the floor. (A player once fell out of
// the arena this way.)
TEST_F(Mover, SqueezedByBodiesInANarrowCellItStaysInItsCell) {
  for (int x = 5; x < 10; ++x)
    for (int z = 7; z < 10; ++z) Box("tile", {x + 0.5f, -0.05f, z + 0.5f}, {1, 0.1f, 1}, 1);
  for (int x = 5; x < 10; ++x) Box("wall", {x + 0.5f, 0.5f, 6.5f}, Vec3(1), 3);
  Box("box", {6.5f, 0.5f, 7.5f}, Vec3(1), 3);
  Box("box", {8.5f, 0.5f, 7.5f}, Vec3(1), 3);
  auto& m = Object("player", {7.36f, 0.5f + kSkin, 7.36f}, 8).AddComponent<rt::CharacterMover>();
  m.radius = 0.35f;
  m.height = 1;
  Sphere("frog", {7.5f, 0.5f, 7.5f}, 0.35f, 4);
  auto& second = Sphere("second frog", {7.1f, 1.0f, 7.75f}, 0.35f, 4);
  for (int i = 0; i <= 40; ++i) {
    Vec3 at = glm::mix(Vec3(7.1f, 1.0f, 7.75f), Vec3(7.27f, 0.5f, 7.66f), std::min(1.0f, i / 4.0f));
    second.Object().GetTransform().SetPosition(at);
    Vec3 away = Feet(m) - at;  // the landed frog's shove, as hard as it gets up close
    Step(m, i >= 4 ? glm::normalize(away) * 10.0f : Vec3(0, 0, -4));
    Vec3 f = Feet(m);
    ASSERT_GT(f.y, 0.5f - 0.05f) << "frame " << i << ": pushed into the floor";
    ASSERT_GT(f.z, 7 + 0.35f - 0.05f) << "frame " << i << ": pushed into the wall";
    ASSERT_GT(f.x, 7 + 0.35f - 0.05f) << "frame " << i << ": pushed into the left box";
    ASSERT_LT(f.x, 8 - 0.35f + 0.05f) << "frame " << i << ": pushed into the right box";
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/physics/Physics.h"
#include "tests/game/bombs/BombFixture.h"

namespace gridblast::testing {
namespace {

using BombBlast = BombFixture;

constexpr rt::Vec3 kCentre{0.5f, 0.5f, 0.5f};

TEST_F(BombBlast, ABombAloneShowsThirteenEffectsAndHurtsNothing) {
  Bomb& bomb = MakeBomb(kCentre);
  // Things the blast must not see: on a layer it does not hit, beside it and on its own cell.
  Health& beside = Victim("Beside", {1.5f, 0.5f, 0.5f}, kFloorLayer);
  Health& under = Victim("Under", kCentre, kFloorLayer, rt::Vec3(0.6f));
  bomb.Explode();
  runtime.Frame();

  std::vector<rt::Vec3> expected{kCentre};
  for (float k : {1.0f, 2.0f, 3.0f})
    for (rt::Vec3 d : {rt::Vec3(0, 0, 1), rt::Vec3(0, 0, -1), rt::Vec3(1, 0, 0), rt::Vec3(-1, 0, 0)})
      expected.push_back(kCentre + k * d);
  std::sort(expected.begin(), expected.end(), Less);
  std::vector<rt::Vec3> made = Effects();
  ASSERT_EQ(made.size(), 13u);
  for (std::size_t i = 0; i < made.size(); ++i)
    EXPECT_TRUE(Near(made[i].x, expected[i].x) && Near(made[i].y, expected[i].y) &&
                Near(made[i].z, expected[i].z))
        << "effect " << i;
  EXPECT_EQ(beside.HP(), 100);
  EXPECT_EQ(under.HP(), 100);
}

TEST_F(BombBlast, ANeighbourIsHitAtOnceAndShieldsTheOneBehindIt) {
  Bomb& bomb = MakeBomb(kCentre);
  // The neighbour's collider reaches 0.5 units from its cell centre towards the bomb.
  Health& near = Victim("Near", {1.5f, 0.5f, 0.5f}, kEnemyLayer);
  Health& behind = Victim("Behind", {2.5f, 0.5f, 0.5f}, kEnemyLayer);

  std::optional<rt::RayHit> sweep = rt::Physics::BoxCast(kCentre, rt::Vec3(Bomb::kHalfSize), {1, 0, 0}, 3,
                                                         bomb.damageable, rt::QueryTriggers::Collide);
  ASSERT_TRUE(sweep);
  EXPECT_NEAR(sweep->distance, 0.5f - 1.0f / 2.1f, 1e-3f);  // about 0.024

  bomb.Explode();
  runtime.Frame();

  // No line effect, only the one TryDamage puts on the neighbour's cell.
  EXPECT_EQ(EffectsAlongPlusX(kCentre), std::vector<float>{1.5f});
  EXPECT_EQ(Effects().size(), 11u);
  EXPECT_EQ(near.HP(), 93);
  EXPECT_EQ(behind.HP(), 100);
}

TEST_F(BombBlast, ABoxTwoCellsAwayIsHitAfterOneFreeCell) {
  Bomb& bomb = MakeBomb(kCentre);
  Health& box = Victim("Box", {2.5f, 0.5f, 0.5f}, kBoxLayer);

  std::optional<rt::RayHit> sweep = rt::Physics::BoxCast(kCentre, rt::Vec3(Bomb::kHalfSize), {1, 0, 0}, 3,
                                                         bomb.damageable, rt::QueryTriggers::Collide);
  ASSERT_TRUE(sweep);
  EXPECT_NEAR(sweep->distance, 1.5f - 1.0f / 2.1f, 1e-3f);  // about 1.024

  bomb.Explode();
  runtime.Frame();

  EXPECT_EQ(EffectsAlongPlusX(kCentre), (std::vector<float>{1.5f, 2.5f}));
  EXPECT_EQ(box.HP(), 93);
}

TEST_F(BombBlast, AWallWithoutHealthStopsTheLineAndShowsNothingOnItsCell) {
  Bomb& bomb = MakeBomb(kCentre);
  Block("Wall", {2.5f, 0.5f, 0.5f}, kWallLayer);
  Health& beyond = Victim("Beyond", {3.5f, 0.5f, 0.5f}, kEnemyLayer);
  bomb.Explode();
  runtime.Frame();

  EXPECT_EQ(EffectsAlongPlusX(kCentre), std::vector<float>{1.5f});
  EXPECT_EQ(beyond.HP(), 100);
}

TEST_F(BombBlast, AChainOfThreeBombsGoesOffOneFrameApartEachOnce) {
  BombSettings shortFuse;
  shortFuse.timeToExplosion = 0.5f;
  std::vector<Bomb*> bombs{&MakeBomb(kCentre, &shortFuse), &MakeBomb({1.5f, 0.5f, 0.5f}),
                           &MakeBomb({2.5f, 0.5f, 0.5f})};
  std::vector<std::vector<std::uint64_t>> raised(bombs.size());
  for (std::size_t i = 0; i < bombs.size(); ++i)
    bombs[i]->OnBeforeDestroy.Add([this, &raised, i] { raised[i].push_back(runtime.FrameCount()); });

  // Well past the short fuse, and past the long one too: no bomb may go off a second time.
  for (int frame = 0; frame < 60 * 12; ++frame) runtime.Frame();

  for (std::size_t i = 0; i < bombs.size(); ++i) ASSERT_EQ(raised[i].size(), 1u) << "bomb " << i;
  EXPECT_GE(raised[0][0], 30u);  // the fuse of 0.5 s ran out first
  EXPECT_EQ(raised[1][0], raised[0][0] + 1);
  EXPECT_EQ(raised[2][0], raised[1][0] + 1);
  EXPECT_TRUE(runtime.FindObjectsOfType<Bomb>().empty());
}

}  // namespace
}  // namespace gridblast::testing

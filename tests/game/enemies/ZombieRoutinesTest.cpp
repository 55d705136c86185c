#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include <glm/geometric.hpp>

#include "runtime/core/Random.h"
#include "tests/game/enemies/ZombieFixture.h"

namespace gridblast::testing {
namespace {

// A zombie of the first level standing on a floor at the centre of its cell; the player's hit points
// after each hit are noted along with the frames.
class ZombieRoutines : public ZombieFixture {
 protected:
  void SetUp() override {
    rt::Random::Seed(7);
    FirstLevel();
    Floor();
  }
  void MakeZombieHere() { zombie = MakeZombie(runtime, start); }
  Health& Player(rt::Vec3 position) {
    Health& player = EnemyFixture::Player(position);
    player.onDamage.Add([this, &player](int) { hp.push_back(player.HP()); });
    return player;
  }
  rt::Vec3 At() const { return zombie.object->GetTransform().Position(); }
  float Moved() const { return glm::length(rt::Vec2(At().x - start.x, At().z - start.z)); }

  const rt::Vec3 start{0.5f, kStandingHeight, 0.5f};
  ZombieParts zombie;
  std::vector<int> hp;
};

TEST_F(ZombieRoutines, HitsFollowEveryPausePlusOneFrameWhileThePlayerStaysNearInViewOrNot) {
  // On the open side the player itself stops the wander ray.
  for (rt::Vec3 side : {kAxes[0], kAxes[1]}) {
    const char* what = side.z > 0 ? "ahead" : "behind";
    FirstLevel();
    Floor();
    hits.clear();
    hp.clear();
    Pocket(start, side);
    MakeZombieHere();
    Player(start + side * 0.6f);
    float yaw = zombie.object->GetTransform().Yaw();
    const std::uint64_t first = runtime.FrameCount();

    Frames(2 + 3 * 121 + 60);

    ASSERT_EQ(hits.size(), 4u) << what;
    // The first frame wanders nowhere and the volumes report the player after it; the second hits.
    EXPECT_EQ(hits[0], first + 2) << what;
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_EQ(hits[i] - hits[i - 1], 121u) << what << " " << i;
    EXPECT_EQ(hp, (std::vector<int>{990, 980, 970, 960})) << what;
    // Neither a step nor a turn through the hits and pauses.
    EXPECT_LT(Moved(), 1e-4f) << what;
    EXPECT_NEAR(zombie.object->GetTransform().Yaw(), yaw, 1e-3f) << what;
  }
}

TEST_F(ZombieRoutines, LeavingTheNearVolumeDuringAPauseLetsThePauseRunOutBeforeTheWalk) {
  Pocket(start, kAxes[0]);
  MakeZombieHere();
  Health& player = Player(start + rt::Vec3(0, 0, 0.6f));
  for (int i = 0; i < 10 && hits.empty(); ++i) Frames(1);
  ASSERT_EQ(hits.size(), 1u);
  const std::uint64_t hit = hits[0];

  Frames(30);
  player.Object().GetTransform().SetPosition(start + rt::Vec3(0, 0, 2.1f));
  Frames(1);
  EXPECT_TRUE(zombie.ai->inSight);
  EXPECT_FALSE(zombie.ai->near);
  while (runtime.FrameCount() < hit + 120) {
    Frames(1);
    ASSERT_LT(Moved(), 1e-4f) << "frame " << runtime.FrameCount() - hit << " of the pause";
  }

  Frames(1);  // the pause is over: the zombie decides again and goes after the player in view
  EXPECT_GT(At().z, start.z + 1e-3f);
  EXPECT_NEAR(At().x, start.x, 1e-4f);
  EXPECT_EQ(hits.size(), 1u);

  Frames(120);  // it closes in, comes near and hits again
  EXPECT_EQ(hits.size(), 2u);
  EXPECT_TRUE(zombie.ai->near);
}

TEST_F(ZombieRoutines, APlayerRightAboveIsFollowedWithoutAStepUntilItIsOutOfSight) {
  auto pocket = Pocket(start);
  Ring(start, 4.5f);
  MakeZombieHere();
  Health& player = Player(start + rt::Vec3(0, 1.5f, 0));  // inside sight, outside near, in view
  Frames(3);
  ASSERT_TRUE(zombie.ai->inSight);
  ASSERT_FALSE(zombie.ai->near);
  for (rt::SceneObject* wall : pocket) runtime.Destroy(*wall);  // nothing holds it in its cell now

  for (int i = 0; i < 300; ++i) {
    Frames(1);
    ASSERT_LT(Moved(), 1e-4f) << "frame " << i;
  }
  EXPECT_TRUE(hits.empty());

  player.Object().GetTransform().SetPosition(start + rt::Vec3(0, 12, 0));
  float farthest = 0;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    farthest = std::max(farthest, Moved());
  }
  EXPECT_FALSE(zombie.ai->inSight);
  EXPECT_GT(farthest, 0.9f);  // wandering again
}

TEST_F(ZombieRoutines, AWanderRunThatCannotArriveEndsAfterFiveSeconds) {
  // Glass all round stops the zombie but not its rays; the walls beyond leave one cell of room each way.
  for (rt::Vec3 d : kAxes) {
    MakeBlock(runtime, "Glass", start + d, kGlassLayer);
    Wall(start + d * 3.0f);
  }
  MakeZombieHere();

  std::map<double, rt::Vec3> marks;  // each destination chosen, by the time it was chosen
  for (int i = 0; i < 16 * 60; ++i) {
    Frames(1);
    for (const Mark& m : DestinationMarks()) marks.emplace(m.drawn, m.place);
  }

  ASSERT_GE(marks.size(), 3u);
  double previous = -1;
  for (const auto& [drawn, place] : marks) {
    EXPECT_NEAR(glm::length(rt::Vec2(place.x - start.x, place.z - start.z)), 1, 1e-4f) << drawn;
    if (previous >= 0) {
      EXPECT_GE(drawn - previous, 5.0 - 1e-6) << drawn;
      EXPECT_LE(drawn - previous, 5.0 + 2 * kDt + 1e-6) << drawn;
    }
    previous = drawn;
  }
  EXPECT_LT(Moved(), 0.5f);
}

TEST_F(ZombieRoutines, WithoutAPlayerNothingIsSeenAndTheZombieWanders) {
  Ring(start, 4.5f);
  MakeZombieHere();
  zombie.ai->inSight = true;
  EXPECT_FALSE(zombie.ai->CanSee());

  float farthest = 0;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    farthest = std::max(farthest, Moved());
  }
  EXPECT_GT(farthest, 0.9f);
  for (const Mark& m : DestinationMarks()) {
    EXPECT_NEAR(m.place.x - std::floor(m.place.x), 0.5f, 1e-4f);
    EXPECT_NEAR(m.place.z - std::floor(m.place.z), 0.5f, 1e-4f);
  }
}

}  // namespace
}  // namespace gridblast::testing

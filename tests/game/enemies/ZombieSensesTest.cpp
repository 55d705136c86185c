/*
 * Checks how a zombie picks a place to walk to, whether it can see the player, and which flags its
 * two trigger volumes set. Each test runs a table of cases against a scene built in code and calls
 * the zombie's methods and handlers directly instead of stepping frames itself. The flags link the
 * last two tests: the volumes write inSight and near, and CanSee refuses a player in plain view
 * while inSight is false.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "runtime/core/Random.h"
#include "tests/game/enemies/ZombieFixture.h"

namespace gridblast::testing {
namespace {

using ZombieSenses = ZombieFixture;

// The expected runs fit one rule: take 1 from the distance to the obstacle, round with halves to
// even, and allow lengths from 1 up to but not including the result. 5.6 gives 4.6, then 5, so
// runs of 1 to 4; 3.5 gives 2.5, then 2, so only 1. At a distance of 1.0 or less there is no run.
TEST_F(ZombieSenses, ARunIsWholeCellsAlongOneAxisEndingACellShortOfTheFirstObstacle) {
  struct Case {
    int open;                       // the one direction not walled in right next to the cell
    std::optional<float> obstacle;  // the face of the first obstacle that way, from the cell centre
    std::set<int> runs;             // the runs that way, in cells, seen over many draws
  } const cases[] = {
      {0, 4.5f, {1, 2, 3}},    {1, 5.5f, {1, 2, 3}},  // 4.5 cells of room round to the even 4, not 5
      {2, 5.6f, {1, 2, 3, 4}}, {3, 3.5f, {1}},        // 2.5 round to 2
      {0, 2.5f, {1}},          {1, 1.5f, {1}},        // 0.5 rounds to 0, and a run is still one cell
      {2, 1.0f, {}},           {3, 0.6f, {}},        {0, std::nullopt, {}},  // nothing that way at all
  };
  // Off the centre of its cell and above the cell's centre height.
  const rt::Vec3 own{2.3f, 0.6f, 2.7f};
  const rt::Vec3 c{2.5f, 0.5f, 2.5f};
  for (const Case& k : cases) {
    const std::string what = "direction " + std::to_string(k.open) + " obstacle " +
                             (k.obstacle ? std::to_string(*k.obstacle) : std::string("none"));
    // Each case needs a scene of its own: a wall left from the case before would close the
    // direction this one opens.
    FirstLevel();
    ZombieParts z = MakeZombie(runtime, own);
    const rt::Vec3 open = kAxes[k.open];
    for (rt::Vec3 d : kAxes)
      if (d != open) Wall(c + d);
    // The wall's centre lies half a unit past its near face, so a face at 4.5 needs a centre 5
    // units from c.
    if (k.obstacle) Wall(c + open * (*k.obstacle + 0.5f));

    // Seeding after the scene is built starts each case on the same sequence. The 400 draws must
    // bring up each allowed length at least once, because the sets are compared for equality.
    rt::Random::Seed(20240611);
    std::set<int> runs;
    int ownCell = 0;
    for (int draw = 0; draw < 400; ++draw) {
      rt::Vec3 p = z.ai->FindRandomPlace();
      ASSERT_EQ(p.y, own.y) << what;  // the zombie's own height, not the cell's
      // Measured from the cell centre and not from the zombie, which stands 0.2 off it on both
      // axes and would give fractions.
      rt::Vec3 step{p.x - c.x, 0, p.z - c.z};
      // The projection keeps its sign, so a step the wrong way would enter the set as a negative
      // run and fail the comparison.
      float along = step.x * open.x + step.z * open.z;
      ASSERT_TRUE(Near(step.x, along * open.x) && Near(step.z, along * open.z))
          << what << ": off the open axis at " << p.x << ", " << p.z;
      ASSERT_TRUE(Near(along, std::round(along))) << what << ": not a cell centre, " << along;
      int cells = static_cast<int>(std::round(along));
      if (cells == 0)
        ++ownCell;
      else
        runs.insert(cells);
    }
    EXPECT_EQ(runs, k.runs) << what;
    // Three directions are walled in, so some draws must end on the zombie's own cell.
    EXPECT_GT(ownCell, 0) << what;
  }
}

// In the angle rows 99 degrees off the facing is still in view and 100 is not; straight above is
// 90 degrees off, so it is seen. The ray goes on past a player that is off the cast layers:
// hitting nothing then counts as clear, while a wall behind the player blocks the view.
TEST_F(ZombieSenses, ThePlayerIsSeenInViewWithAClearRayAndInsideTheSightVolume) {
  enum class Block { None, WallBetween, WallBehind, ChildBetween };
  struct Case {
    const char* what;
    // Toward measures from world forward too, so a yaw of 90 with Toward(-90, 3) puts the player
    // 180 degrees off the facing.
    float yaw;        // the zombie's facing, degrees from world forward
    rt::Vec3 offset;  // where the player stands relative to the zombie
    bool seen;
    Block block = Block::None;
    int playerLayer = kPlayerLayer;
    bool inSight = true;
    bool player = true;
  } const cases[] = {
      {"ahead", 0, Toward(0, 3), true},
      {"99 degrees to the right", 0, Toward(99, 3), true},
      {"99 degrees to the left", 0, Toward(-99, 3), true},
      {"100 degrees off", 0, Toward(100, 3), false},
      {"100.5 degrees off", 0, Toward(100.5f, 3), false},
      {"120 degrees off", 0, Toward(-120, 3), false},
      {"behind", 0, Toward(180, 3), false},
      {"far ahead: no distance limit", 0, Toward(0, 30), true},
      {"straight above", 0, {0, 2, 0}, true},
      {"turned right, player to the right", 90, Toward(90, 3), true},
      {"turned right, player at world forward", 90, Toward(0, 3), true},
      {"turned right, player to the left", 90, Toward(-90, 3), false},
      {"a wall in between", 0, Toward(0, 3), false, Block::WallBetween},
      {"a wall far behind the player", 0, Toward(0, 3), true, Block::WallBehind},
      {"player off the cast layers", 0, Toward(0, 3), true, Block::None, kTriggerLayer},
      {"player off the cast layers, a wall behind it", 0, Toward(0, 3), false, Block::WallBehind,
       kTriggerLayer},
      {"outside the sight volume", 0, Toward(0, 3), false, Block::None, kPlayerLayer, false},
      {"a part of the player in front of it", 0, Toward(0, 3), false, Block::ChildBetween},
      {"no player at all", 0, Toward(0, 3), false, Block::None, kPlayerLayer, true, false},
  };
  const rt::Vec3 o{0.5f, kStandingHeight, 0.5f};
  for (const Case& c : cases) {
    FirstLevel();
    ZombieParts z = MakeZombie(runtime, o);
    z.object->GetTransform().SetYaw(c.yaw);
    // Written directly, so a case can put the player in plain view and still outside the volume.
    z.ai->inSight = c.inSight;
    if (c.player) {
      Health& player = MakePlayer(runtime, o + c.offset, 0.5f, c.playerLayer);
      if (c.block == Block::ChildBetween) {
        // The shield is a child on the player's own layer, 2.1 of the 3 units out. The ray meets
        // it first, and a hit on a child does not count as seeing the player.
        rt::SceneObject& shield = runtime.CreateObject("Shield", &player.Object());
        shield.SetLayer(c.playerLayer);
        shield.GetTransform().SetPosition(o + c.offset * 0.7f + rt::Vec3(0, 0.3f, 0));
        shield.AddComponent<rt::BoxCollider>().size = rt::Vec3(0.4f);
      }
    }
    if (c.block == Block::WallBetween) Wall(o + c.offset * 0.5f);
    // Nine units out for a player at three, so the ray gets here only if the player's collider
    // does not stop it.
    if (c.block == Block::WallBehind) Wall(o + c.offset * 3.0f);

    EXPECT_EQ(z.ai->CanSee(), c.seen) << c.what;
  }
}

// Each handler settles both flags: leaving sight clears near as well, and entering near sets
// inSight as well. Four rows times four starting states give 16 checks.
TEST_F(ZombieSenses, TheVolumesSetTheFlagsWhateverTheyHeldBefore) {
  enum Volume { Sight, NearVolume };
  struct Case {
    const char* what;
    Volume volume;
    bool enter;
    bool inSight;
    bool near;
  } const cases[] = {
      {"sight entered", Sight, true, true, false},
      {"sight left", Sight, false, false, false},
      {"near entered", NearVolume, true, true, true},
      {"near left", NearVolume, false, true, false},
  };
  FirstLevel();
  ZombieParts z = MakeZombie(runtime, {0.5f, kStandingHeight, 0.5f});
  Health& player = MakePlayer(runtime, {5.5f, kStandingHeight, 5.5f});
  rt::Collider& other = *player.GetComponent<rt::Collider>();
  EXPECT_FALSE(z.ai->inSight);
  EXPECT_FALSE(z.ai->near);
  for (const Case& c : cases) {
    // The two low bits hold the old flags: 2 means inSight off and near on.
    for (int before = 0; before < 4; ++before) {
      z.ai->inSight = before & 1;
      z.ai->near = before & 2;
      // Invoking the relay's event by hand needs no overlap, so the player can stand well away
      // from the zombie.
      TriggerHandler& relay = c.volume == Sight ? *z.sight : *z.near;
      (c.enter ? relay.OnEnter : relay.OnExit).Invoke(other);
      EXPECT_EQ(z.ai->inSight, c.inSight) << c.what << " from " << before;
      EXPECT_EQ(z.ai->near, c.near) << c.what << " from " << before;
    }
  }
}

}  // namespace
}  // namespace gridblast::testing

/*
 * Checks the static lists of enemies, boxes and bonuses that a level's objects register in, and
 * what the death of the last enemy sets off. Levels are built through LoadLevel, one frame lets
 * the objects register, and Kill then drives the events. Because the lists, flags and listeners
 * are static they outlive a single level, so the last test loads a second one to see them reset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/arena/BonusRegistry.h"
#include "game/arena/BoxRegistry.h"
#include "game/arena/EnemyRegistry.h"
#include "game/arena/FloorColorer.h"
#include "tests/game/arena/ArenaFixture.h"

namespace gridblast {
namespace {

using testing::Kill;
using testing::LoadLevel;
using testing::MakeBox;
using testing::MakeEnemy;
using testing::MakeRig;

using Deaths = std::vector<std::pair<std::string, int>>;  // box and frame of its death, from the enemy's

struct ClearingCase {
  const char* what;
  bool bombBAfterFirstHit;  // a bomb takes B out while the pass waits after hitting C
  Deaths deaths;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description instead of
// its raw bytes.
void PrintTo(const ClearingCase& c, std::ostream* os) {
  *os << c.what;
}

class BoxClearing : public ::testing::TestWithParam<ClearingCase> {};

TEST_P(BoxClearing, KnocksTheBoxesDownOnePerFrameFromTheLastRegistered) {
  const ClearingCase& c = GetParam();
  rt::Runtime runtime;
  Health* enemy = nullptr;
  std::vector<Health*> boxes;
  LoadLevel(runtime, "Arena", [&](rt::Runtime& r) {
    MakeRig(r);
    enemy = &MakeEnemy(r, "Enemy");
    for (const char* name : {"A", "B", "C"}) boxes.push_back(&MakeBox(r, name));
  });
  Deaths deaths;
  std::uint64_t killFrame = 0;
  // The name is copied into the listener because the local string ends with each turn of the loop;
  // the other captures live until the test's end. killFrame is captured by reference since it gets
  // its value only later, just before the enemy dies.
  for (Health* box : boxes) {
    std::string name = box->Object().Name();
    box->OnDead.Add([&deaths, &killFrame, &runtime, name] {
      deaths.emplace_back(name, static_cast<int>(runtime.FrameCount() - killFrame));
    });
  }
  runtime.Frame();
  ASSERT_EQ(BoxRegistry::boxes.Value().size(), 3u);

  killFrame = runtime.FrameCount();
  Kill(*enemy);
  ASSERT_EQ(deaths, (Deaths{{"C", 0}}));  // the first hit lands with the last enemy's death
  // No frame has run since the enemy died, so B's death counts as frame 0. The pass is left with A
  // alone in the list and must reach it in frame 1, not lose a frame on the missing B.
  if (c.bombBAfterFirstHit) Kill(*boxes[1]);
  // The longer case needs two more frames; the extra ones would show a box reported twice.
  for (int i = 0; i < 4; ++i) runtime.Frame();

  EXPECT_EQ(deaths, c.deaths) << c.what;
  EXPECT_TRUE(BoxRegistry::boxes.Value().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxClearing,
    ::testing::Values(ClearingCase{"C, B and A in consecutive frames", false, {{"C", 0}, {"B", 1}, {"A", 2}}},
                      // The index of B is past the end of the shrunken list: passed over at once.
                      ClearingCase{"B bombed during the pass", true, {{"C", 0}, {"B", 0}, {"A", 1}}}));

TEST(EnemyRegistry, TheLastOfThreeDeathsRaisesOnAllDeadOnceBeforeTheFlagIsSet) {
  rt::Runtime runtime;
  std::vector<Health*> enemies;
  LoadLevel(runtime, "Arena", [&](rt::Runtime& r) {
    MakeRig(r);
    for (const char* name : {"E1", "E2", "E3"}) enemies.push_back(&MakeEnemy(r, name));
  });
  runtime.Frame();
  std::vector<bool> flagSeenByListener;
  // Added after the load, since loading a level empties this event. Storing the flag at each call
  // checks two things at once: one entry means one raise, and its value false means the flag was
  // still unset at that moment.
  EnemyRegistry::OnAllDead.OnAction.Add(
      [&] { flagSeenByListener.push_back(EnemyRegistry::isAllDead.Value()); });

  Kill(*enemies[0]);
  Kill(*enemies[1]);
  EXPECT_TRUE(flagSeenByListener.empty());
  EXPECT_FALSE(EnemyRegistry::isAllDead.Value());

  Kill(*enemies[2]);
  EXPECT_EQ(flagSeenByListener, std::vector<bool>{false});
  EXPECT_TRUE(EnemyRegistry::isAllDead.Value());
  EXPECT_TRUE(EnemyRegistry::enemies.Value().empty());
}

class ListsAfterLoad : public ::testing::TestWithParam<bool> {};

// Runs once with the enemies alive and once with them dead. The second run loads the next level
// while a clearing pass is still under way, so the reset must also hold with a box left in the
// list and the flag set.
TEST_P(ListsAfterLoad, AreEmptyAndTheFlagsFalseAfterALevelLoad) {
  bool enemiesDead = GetParam();
  rt::Runtime runtime;
  std::vector<Health*> enemies;
  LoadLevel(runtime, "Level1", [&](rt::Runtime& r) {
    MakeRig(r);
    enemies = {&MakeEnemy(r, "E1"), &MakeEnemy(r, "E2")};
    MakeBox(r, "Box1");
    MakeBox(r, "Box2");
    testing::MakeFloor(r, "Floor", nullptr);
    r.CreateObject("Coin").AddComponent<BonusRegistry>();
  });
  runtime.Frame();
  if (enemiesDead)
    for (Health* e : enemies) Kill(*e);
  // These checks make sure there is something to reset; without them the expectations at the end
  // could pass on lists that were never filled.
  ASSERT_EQ(EnemyRegistry::enemies.Value().size(), enemiesDead ? 0u : 2u);
  ASSERT_EQ(EnemyRegistry::isAllDead.Value(), enemiesDead);
  // With all enemies dead the clearing pass has hit Box2 and waits a frame before Box1.
  ASSERT_EQ(BoxRegistry::boxes.Value().size(), enemiesDead ? 1u : 2u);
  ASSERT_EQ(BonusRegistry::bonuses.Value().size(), 1u);
  ASSERT_TRUE(BoxRegistry::firstCalled.Value());
  ASSERT_FALSE(EnemyRegistry::OnAllDead.OnAction.Empty());

  // The new level holds only the rig, so no box, enemy or floor piece of its own can fill the
  // lists again.
  LoadLevel(runtime, "Level2", [](rt::Runtime& r) { MakeRig(r); });

  EXPECT_TRUE(EnemyRegistry::enemies.Value().empty());
  EXPECT_TRUE(BoxRegistry::boxes.Value().empty());
  EXPECT_TRUE(BonusRegistry::bonuses.Value().empty());
  EXPECT_FALSE(EnemyRegistry::isAllDead.Value());
  EXPECT_FALSE(BoxRegistry::firstCalled.Value());
  EXPECT_FALSE(FloorColorer::hasStarted.Value());
  EXPECT_TRUE(EnemyRegistry::OnAllDead.OnAction.Empty());
}

INSTANTIATE_TEST_SUITE_P(EnemiesAliveOrDead, ListsAfterLoad, ::testing::Bool());

}  // namespace
}  // namespace gridblast

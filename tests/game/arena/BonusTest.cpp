/*
 * Applies bonuses straight to a player object and kills a box, then checks the hit points, the
 * coins and the spawned objects that result. The two bonus suites call ApplyBonus by hand, so no
 * collision has to happen first. Both switch the stored settings to memory before they build the
 * Runtime. A bonus queues its own destruction, so the tests can still read it after applying it
 * and need a frame to be rid of it.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "game/arena/HealthBonus.h"
#include "game/arena/MoneyBonus.h"
#include "game/arena/OnDeadSpawner.h"
#include "game/foundation/PlayerData.h"
#include "game/health/Health.h"
#include "game/health/PlayerHealth.h"
#include "runtime/content/Template.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"
#include "runtime/storage/StoredSettings.h"

namespace gridblast {
namespace {

struct HealCase {
  int hpBefore;
  int hpAfter;
};

void PrintTo(const HealCase& c, std::ostream* os) {
  *os << c.hpBefore << " of 150";
}

class HealthBonusHeal : public ::testing::TestWithParam<HealCase> {};

TEST_P(HealthBonusHeal, AddsTheTruncatedShareOfTheMaximumWithinThePlayersMaximum) {
  rt::StoredSettings::UseInMemory();
  rt::Runtime runtime;
  rt::SceneObject& player = runtime.CreateObject("Player");
  PlayerHealth& health = player.AddComponent<PlayerHealth>();
  runtime.Frame();  // the player's first frame sets its maximum from the upgrade; ours comes after
  health.SetMaxHp(150);
  health.SetHP(GetParam().hpBefore);
  HealthBonus& bonus = runtime.CreateObject("HealthBonus").AddComponent<HealthBonus>();
  bonus.healthPercent = 0.25f;

  bonus.ApplyBonus(player);

  EXPECT_EQ(health.HP(), GetParam().hpAfter);
  EXPECT_TRUE(bonus.Object().DestroyQueued());
}

// 0.25 x 150 = 37.5 heals 37; at 140 the sum 177 is held at the maximum.
INSTANTIATE_TEST_SUITE_P(Cases, HealthBonusHeal, ::testing::Values(HealCase{100, 137}, HealCase{140, 150}),
                         [](const auto& info) { return "From" + std::to_string(info.param.hpBefore); });

struct CoinCase {
  int minAmount;
  int maxAmount;
  std::set<int> amounts;
};

void PrintTo(const CoinCase& c, std::ostream* os) {
  *os << c.minAmount << ".." << c.maxAmount;
}

class MoneyBonusCoins : public ::testing::TestWithParam<CoinCase> {};

TEST_P(MoneyBonusCoins, GivesEachAmountFromMinimumToMaximumEquallyOften) {
  const CoinCase& c = GetParam();
  rt::StoredSettings::UseInMemory();
  // A fixed seed repeats the same draws on each run, so the count check below cannot pass one time
  // and fail the next.
  rt::Random::Seed(1234);
  rt::Runtime runtime;
  rt::SceneObject& player = runtime.CreateObject("Player");
  PlayerData* wallet = PlayerData::Instance();
  ASSERT_NE(wallet, nullptr);

  // 900 draws over 3..5 make 300 of each amount, with a standard deviation of sqrt(900 x 1/3 x
  // 2/3), about 14. For 4..4 the one amount must take all 900.
  constexpr int kDraws = 900;
  std::map<int, int> seen;
  for (int i = 0; i < kDraws; ++i) {
    MoneyBonus& bonus = runtime.CreateObject("CoinBonus").AddComponent<MoneyBonus>();
    bonus.minAmount = c.minAmount;
    bonus.maxAmount = c.maxAmount;
    // The wallet keeps its coins from draw to draw, so the amount given is the difference, not the
    // balance.
    int before = wallet->Coins();
    bonus.ApplyBonus(player);
    ++seen[wallet->Coins() - before];
    EXPECT_TRUE(bonus.Object().DestroyQueued());
    runtime.Frame();
  }

  std::set<int> amounts;
  // Comparing whole sets catches an amount outside the range as well as one that never came: a
  // maximum left out of the draw would give {3, 4} for 3..5.
  for (const auto& [amount, count] : seen) amounts.insert(amount);
  EXPECT_EQ(amounts, c.amounts);
  // Equally likely: each share within about five standard deviations of a third (for 3..5).
  int expected = kDraws / static_cast<int>(c.amounts.size());
  for (const auto& [amount, count] : seen) EXPECT_NEAR(count, expected, 75) << "amount " << amount;
}

INSTANTIATE_TEST_SUITE_P(Cases, MoneyBonusCoins,
                         ::testing::Values(CoinCase{3, 5, {3, 4, 5}}, CoinCase{4, 4, {4}}));

TEST(OnDeadSpawner, PlacesEveryTemplateUnrotatedOnTheCentreOfTheCellOfTheDeath) {
  rt::Runtime runtime;
  // Only this template has a rotation of its own. The yaw check at the end would fail for it if
  // the spawner kept the 90 degrees.
  rt::Template first(rt::Json::parse(R"({"name": "First", "rotation": [0, 90, 0]})"), "test first", "First");
  rt::Template second(rt::Json::parse(R"({"name": "Second"})"), "test second", "Second");
  rt::SceneObject& box = runtime.CreateObject("Box");
  // x = 2.3 lies in the cell 2..3 with centre 2.5, and z = -0.2 in the cell -1..0 with centre
  // -0.5. The negative z tells rounding down from truncation, which would give +0.5.
  box.GetTransform().SetPosition({2.3f, 0.0f, -0.2f});
  Health& health = box.AddComponent<Health>();
  box.AddComponent<OnDeadSpawner>()._toSpawn = {&first, &second};
  runtime.Frame();

  health.SetHP(0);

  // Gathered in the runtime's own order, so the name checks also cover the order of the spawns.
  std::vector<rt::SceneObject*> made;
  for (rt::SceneObject* o : runtime.Objects())
    if (o->Name() == "First" || o->Name() == "Second") made.push_back(o);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->Name(), "First");
  EXPECT_EQ(made[1]->Name(), "Second");
  for (rt::SceneObject* o : made) {
    rt::Vec3 p = o->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 2.5f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, -0.5f);
    EXPECT_NEAR(o->GetTransform().Yaw(), 0.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace gridblast

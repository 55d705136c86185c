/*
 * Fixes the order of the events a hit-point holder raises and the way the plain and the clamped
 * holder differ. Each test attaches a HealthEventLog, makes a write and compares the whole log, so
 * an extra, missing or reordered event fails. Changing the maximum is covered as well, because it
 * also rewrites the hit points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/health/ClampedHealth.h"
#include "game/health/Health.h"
#include "runtime/core/Runtime.h"
#include "tests/game/health/HealthEventLog.h"

namespace gridblast {
namespace {

using Log = std::vector<std::string>;

class HealthModel : public ::testing::Test {
 protected:
  template <class T>
  T& MakeHolder(int maxHp, int hp) {
    auto& holder = runtime.CreateObject("Holder").AddComponent<T>();
    // The maximum has to come first: setting it overwrites the hit points, so the other order
    // would lose hp.
    holder.SetMaxHp(maxHp);
    holder.SetHP(hp);
    return holder;
  }
  rt::Runtime runtime;
};

TEST_F(HealthModel, AnUnclampedHolderGoesBelowZeroAndDiesAgainAtEveryHit) {
  // Not made through MakeHolder, so it keeps the single hit point a new holder starts with: 1 - 5
  // = -4.
  auto& health = runtime.CreateObject("Box").AddComponent<Health>();
  HealthEventLog log(health);

  health.SetHP(health.HP() - 5);
  EXPECT_EQ(health.HP(), -4);
  EXPECT_EQ(log.Take(), (Log{"changed(-4) hp 1", "damage(-4)", "dead", "Dead"}));

  health.SetHP(health.HP() - 5);
  EXPECT_EQ(health.HP(), -9);
  EXPECT_EQ(log.Take(), (Log{"changed(-9) hp -4", "damage(-9)", "dead", "Dead"}));
}

TEST_F(HealthModel, AClampedHolderStopsAtZeroAndAFurtherHitRaisesNoDamage) {
  auto& health = MakeHolder<ClampedHealth>(10, 10);
  HealthEventLog log(health);

  health.SetHP(health.HP() - 30);
  EXPECT_EQ(health.HP(), 0);
  EXPECT_EQ(log.Take(), (Log{"changed(0) hp 10", "damage(0)", "dead", "Dead"}));

  // From 0 to 0 nothing is lost, so neither damage nor heal is raised, yet the change and both
  // death events come again.
  health.SetHP(health.HP() - 30);
  EXPECT_EQ(health.HP(), 0);
  EXPECT_EQ(log.Take(), (Log{"changed(0) hp 0", "dead", "Dead"}));
}

struct MaxHpCase {
  const char* name;
  bool clamped;
  int hpBefore;
  int newMax;
  int hpAfter;
  // The numbers in damage and heal are the new hit points, not the difference: going from 1 to 40
  // logs heal(40), not heal(39).
  Log events;
};

void PrintTo(const MaxHpCase& c, std::ostream* os) {
  *os << c.name;
}

class MaxHpWrite : public HealthModel, public ::testing::WithParamInterface<MaxHpCase> {};

TEST_P(MaxHpWrite, SetsTheHitPointsThroughTheVirtualWrite) {
  const MaxHpCase& c = GetParam();
  Health& health = c.clamped ? static_cast<Health&>(MakeHolder<ClampedHealth>(100, c.hpBefore))
                             : MakeHolder<Health>(100, c.hpBefore);
  // Attached only now, so the writes that set up the holder stay out of the log.
  HealthEventLog log(health);

  health.SetMaxHp(c.newMax);

  EXPECT_EQ(health.MaxHp(), c.newMax);
  EXPECT_EQ(health.HP(), c.hpAfter);
  EXPECT_EQ(log.Take(), c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaxHpWrite,
    ::testing::Values(
        MaxHpCase{"LoweredBelowTheHitPoints", false, 55, 40, 40, {"changed(40) hp 55", "damage(40)"}},
        MaxHpCase{"RaisedAboveTheHitPoints", false, 1, 40, 40, {"changed(40) hp 1", "heal(40)"}},
        MaxHpCase{"ClampedLowered", true, 55, 40, 40, {"changed(40) hp 55", "damage(40)"}},
        MaxHpCase{"ClampedRaised", true, 1, 40, 40, {"changed(40) hp 1", "heal(40)"}},
        MaxHpCase{
            "ZeroKillsAClampedHolder", true, 10, 0, 0, {"changed(0) hp 10", "damage(0)", "dead", "Dead"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridblast

/*
 * Checks how the active scene picks an enemy's statistics and what a zombie holds once it has been
 * made with them. A test passes settings assets to Level, which registers them and makes a scene
 * active; CurrentSetting then answers with the default plus that level's addition, or with
 * nothing. ExpectHeld reads the outcome back from the zombie's components. The last test leaves
 * the fixture aside: it loads the shipped assets, compares them with the length of the level list
 * and looks for them in the rig template.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/enemies/BigZombieAI.h"
#include "game/enemies/DasherSettings.h"
#include "game/enemies/FrogSettings.h"
#include "game/enemies/GhostSettings.h"
#include "game/enemies/ThrowerSettings.h"
#include "runtime/content/Content.h"
#include "runtime/content/Reflect.h"
#include "tests/game/enemies/ZombieFixture.h"

namespace gridblast::testing {
namespace {

// What a zombie's components hold: speed, damage, pause, maximum and current hit points.
struct Held {
  float speed;
  int damage;
  float attackDelay;
  int maxHp;
  int hp;
};

Held HeldBy(const ZombieParts& z) {
  // Values are matched to the fields of Held by position, so the order has to follow the struct:
  // the two hit point counts are both int and would swap without a compile error.
  return {z.ai->_speed, z.attacker->damage, z.ai->_attackDelay, z.health->MaxHp(), z.health->HP()};
}

// Failures are reported at this helper's own lines, so `where` is what tells which case or zombie
// they belong to.
void ExpectHeld(const ZombieParts& z, Held want, const std::string& where) {
  Held got = HeldBy(z);
  EXPECT_FLOAT_EQ(got.speed, want.speed) << where;
  EXPECT_EQ(got.damage, want.damage) << where;
  EXPECT_FLOAT_EQ(got.attackDelay, want.attackDelay) << where;
  EXPECT_EQ(got.maxHp, want.maxHp) << where;
  EXPECT_EQ(got.hp, want.hp) << where;
}

// A zombie with no statistics applied: its data speed and damage, no pause, the bare 1 of 0 hit points.
constexpr Held kUntouched{kDataSpeed, kDataDamage, 0, 0, 1};

using EnemyStatistics = ZombieFixture;

// The row's record is compared twice: with what the asset answers for the active scene, then with
// the copy the zombie took while the level was built.
TEST_F(EnemyStatistics, EachLevelAddsOnlyItsOwnEntryAndAZombieMadeThereCopiesIt) {
  struct Case {
    const char* scene;
    std::optional<ZombieSettings::Setting> record;
  } const cases[] = {
      {"Level1", ZombieSettings::Setting{2.0f, 10, 2, 100}},
      {"Level2", ZombieSettings::Setting{2.5f, 15, 2, 150}},
      {"Level3", ZombieSettings::Setting{3.0f, 20, 1, 200}},
      {"Level4", std::nullopt},   // the list of additions ends before the fourth level
      {"Sandbox", std::nullopt},  // not in the level list at all
  };
  for (const Case& c : cases) {
    ZombieParts z;
    Level(c.scene, {&levels, &zombieSettings}, [&](rt::Runtime& r) {
      z = MakeZombie(r, {0.5f, 0.51f, 0.5f});
    });

    auto current = zombieSettings.CurrentSetting();
    ASSERT_EQ(current.has_value(), c.record.has_value()) << c.scene;
    if (!c.record) {
      ExpectHeld(z, kUntouched, c.scene);
      continue;
    }
    EXPECT_FLOAT_EQ(current->speed, c.record->speed) << c.scene;
    EXPECT_EQ(current->damage, c.record->damage) << c.scene;
    EXPECT_EQ(current->attackDelay, c.record->attackDelay) << c.scene;
    EXPECT_EQ(current->health, c.record->health) << c.scene;
    const auto& r = *c.record;
    // The health stands twice because a new zombie has its current hit points at the maximum: 150
    // of 150 on Level2.
    ExpectHeld(z, {r.speed, r.damage, static_cast<float>(r.attackDelay), r.health, r.health}, c.scene);
  }
}

TEST_F(EnemyStatistics, EveryKindAddsEveryFieldInALevelAndHasNothingOutsideTheList) {
  DasherSettings dasher;
  // Defaults differ from field to field, so a skipped or swapped field gives a wrong sum. Negative
  // additions subtract: the dash time is 3 - 1 = 2, the health 6 - 2 = 4, while the damage is 4 +
  // 10 = 14.
  dasher._defaultSetting = {1, 2, 3, 4, 5, 6};
  dasher._perLevelSettingsAddition = {{0.5f, 0.25f, -1, 10, 0.5f, -2}};
  FrogSettings frog;
  frog._defaultSetting = {1, 2, 3, 4};
  frog._perLevelSettingsAddition = {{10, 0.5f, -1, 20}};
  GhostSettings ghost;
  ghost._defaultSetting = {1, 2, 3, 4, 5};
  ghost._perLevelSettingsAddition = {{0.5f, 1, -1, 0.25f, 30}};
  ThrowerSettings thrower;
  thrower._defaultSetting = {1, 2, 3};
  thrower._perLevelSettingsAddition = {{0.5f, -1, 40}};
  std::vector<rt::SettingsAsset*> all{&levels, &zombieSettings, &bigSettings, &dasher,
                                      &frog,   &ghost,          &thrower};

  Level("Level1", all);
  auto d = dasher.CurrentSetting();
  auto f = frog.CurrentSetting();
  auto g = ghost.CurrentSetting();
  auto t = thrower.CurrentSetting();
  auto b = bigSettings.CurrentSetting();
  // The optionals are dereferenced below, so the test must stop here if one is empty.
  ASSERT_TRUE(d && f && g && t && b && zombieSettings.CurrentSetting());
  EXPECT_FLOAT_EQ(d->speed, 1.5f);
  EXPECT_FLOAT_EQ(d->dashSpeed, 2.25f);
  EXPECT_FLOAT_EQ(d->dashTime, 2);
  EXPECT_EQ(d->damage, 14);
  EXPECT_FLOAT_EQ(d->attackDelay, 5.5f);
  EXPECT_EQ(d->health, 4);
  EXPECT_EQ(f->damage, 11);
  EXPECT_FLOAT_EQ(f->rotationSpeed, 2.5f);
  EXPECT_FLOAT_EQ(f->jumpSpeed, 2);
  EXPECT_EQ(f->health, 24);
  EXPECT_FLOAT_EQ(g->speed, 1.5f);
  EXPECT_FLOAT_EQ(g->nearSpeed, 3);
  EXPECT_EQ(g->damage, 2);
  EXPECT_FLOAT_EQ(g->attackDelay, 4.25f);
  EXPECT_EQ(g->health, 35);
  EXPECT_FLOAT_EQ(t->attackDelay, 1.5f);
  EXPECT_EQ(t->damage, 1);
  EXPECT_EQ(t->health, 43);
  EXPECT_FLOAT_EQ(b->speed, 1.25f);
  EXPECT_EQ(b->attackDelay, 3);

  // The same assets are registered again, so the missing answers come from the scene's name alone.
  Level("Sandbox", all);
  EXPECT_FALSE(zombieSettings.CurrentSetting());
  EXPECT_FALSE(bigSettings.CurrentSetting());
  EXPECT_FALSE(dasher.CurrentSetting());
  EXPECT_FALSE(frog.CurrentSetting());
  EXPECT_FALSE(ghost.CurrentSetting());
  EXPECT_FALSE(thrower.CurrentSetting());
}

TEST_F(EnemyStatistics, WithoutALevelListOrItsOwnAssetAZombieKeepsItsDataValues) {
  ZombieParts zombie, big;
  Level("Level2", {&zombieSettings}, [&](rt::Runtime& r) { zombie = MakeZombie(r, {0.5f, 0.51f, 0.5f}); });
  EXPECT_FALSE(zombieSettings.CurrentSetting());
  ExpectHeld(zombie, kUntouched, "no level list");

  // A big zombie reads only its own asset, never the plain zombie's.
  Level("Level2", {&levels, &zombieSettings}, [&](rt::Runtime& r) {
    // The plain zombie beside it shows that the level list works here, so the big one's untouched
    // values come down to its missing asset.
    big = MakeZombie<BigZombieAI>(r, {0.5f, 0.51f, 0.5f});
    zombie = MakeZombie(r, {3.5f, 0.51f, 0.5f});
  });
  ExpectHeld(big, kUntouched, "big zombie without its asset");
  ExpectHeld(zombie, {2.5f, 15, 2, 150, 150}, "zombie beside it");
}

// The two records for Level2 differ in every field, so a zombie reading the wrong asset would show
// at once.
TEST_F(EnemyStatistics, ABigZombieTakesTheBigZombieStatistics) {
  ZombieParts zombie, big;
  Level("Level2", {&levels, &zombieSettings, &bigSettings}, [&](rt::Runtime& r) {
    zombie = MakeZombie(r, {0.5f, 0.51f, 0.5f});
    big = MakeZombie<BigZombieAI>(r, {3.5f, 0.51f, 0.5f});
  });
  ExpectHeld(big, {1.5f, 35, 4, 500, 500}, "big zombie");
  ExpectHeld(zombie, {2.5f, 15, 2, 150, 150}, "zombie");
}

TEST_F(EnemyStatistics, AHealthAdditionThatOutweighsTheDefaultKillsTheZombieAsItIsMade) {
  struct Case {
    int addition;  // to the default 100
    int maxHp;
    int hp;
    // With the default of 100, an addition of -150 makes the maximum -50 while the current hit
    // points stop at 0; -99 leaves 1, just enough to live.
    int deaths;
  } const cases[] = {{-150, -50, 0, 1}, {-100, 0, 0, 1}, {-99, 1, 1, 0}};
  for (const Case& c : cases) {
    zombieSettings._perLevelSettingsAddition = {{0, 0, 0, c.addition}};
    int onDead = 0, OnDead = 0;
    ZombieParts z;
    Level("Level1", {&levels, &zombieSettings}, [&](rt::Runtime& r) {
      // The listeners go in through MakeZombie's callback because the death falls while the zombie
      // is being made; added after Level returns, they would miss it.
      z = MakeZombie(r, {0.5f, 0.51f, 0.5f}, [&](ZombieParts& parts) {
        parts.health->onDead.Add([&] { ++onDead; });
        parts.health->OnDead.Add([&] { ++OnDead; });
      });
    });
    EXPECT_EQ(z.health->MaxHp(), c.maxHp) << c.addition;
    EXPECT_EQ(z.health->HP(), c.hp) << c.addition;
    EXPECT_EQ(onDead, c.deaths) << c.addition;
    EXPECT_EQ(OnDead, c.deaths) << c.addition;
  }
}

// The shipped statistics, read from the content folder as the game reads them.
template <class T>
T* LoadShipped(const std::string& path) {
  std::string problem;
  std::vector<std::string> errors;
  // The cast gives null both for a failed load and for an asset of another type.
  auto* asset = dynamic_cast<T*>(rt::Content::LoadAsset(typeid(T), path, problem, errors));
  // An expectation, as gtest's fatal assertions need a function returning void; callers have to
  // cope with a null result.
  EXPECT_NE(asset, nullptr) << path << ": " << problem << (errors.empty() ? "" : " / " + errors[0]);
  return asset;
}

// A failed load has been reported by LoadShipped, so the size check is just skipped. More
// additions than levels are fine; with fewer, the last levels would have no record.
template <class T>
void ExpectAnAdditionForEveryLevel(const std::string& path, std::size_t levelCount) {
  if (T* asset = LoadShipped<T>(path)) {
    EXPECT_GE(asset->_perLevelSettingsAddition.size(), levelCount) << path;
  }
}

TEST(ShippedEnemyStatistics, EveryKindHasAnAdditionForEveryLevelAndTheRigRegistersAllSix) {
  Levels* list = LoadShipped<Levels>("Settings/Levels");
  ASSERT_NE(list, nullptr);
  // With an empty list, n would be 0 and the size checks below would pass whatever the assets
  // hold.
  ASSERT_FALSE(list->levels.empty());
  std::size_t n = list->levels.size();
  ExpectAnAdditionForEveryLevel<ZombieSettings>("Settings/ZombieSettings", n);
  ExpectAnAdditionForEveryLevel<BigZombieSettings>("Settings/BigZombieSettings", n);
  ExpectAnAdditionForEveryLevel<DasherSettings>("Settings/DasherSettings", n);
  ExpectAnAdditionForEveryLevel<FrogSettings>("Settings/FrogSettings", n);
  ExpectAnAdditionForEveryLevel<GhostSettings>("Settings/GhostSettings", n);
  ExpectAnAdditionForEveryLevel<ThrowerSettings>("Settings/ThrowerSettings", n);

  std::ifstream file(rt::Content::FullPath("templates/Rig.json"));
  ASSERT_TRUE(file) << "templates/Rig.json";
  rt::Json rig = rt::Json::parse(file);
  std::vector<std::string> registered;
  // Searches the components of the root's direct children. A missing "children" or "components"
  // counts as empty, but a Scriptables component without its list makes at() throw.
  for (const auto& child : rig.value("children", rt::Json::array()))
    for (const auto& component : child.value("components", rt::Json::array()))
      if (component.value("type", "") == "Scriptables")
        for (const auto& entry : component.at("_scriptablesList"))
          registered.push_back(entry.get<std::string>());
  // Levels is looked for along with the six kinds, since without a registered level list no
  // setting is found.
  for (const char* kind : {"ZombieSettings", "BigZombieSettings", "DasherSettings", "FrogSettings",
                           "GhostSettings", "ThrowerSettings", "Levels"}) {
    std::string path = std::string("Settings/") + kind;
    EXPECT_NE(std::find(registered.begin(), registered.end(), path), registered.end()) << path;
  }
}

}  // namespace
}  // namespace gridblast::testing

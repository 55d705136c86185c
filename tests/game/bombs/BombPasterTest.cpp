/*
 * Places bombs through a player's BombPaster and checks when it refuses, where the bomb lands and
 * when its damage is settled. PlaceAt moves the player, asks for a bomb and finds the new one by
 * comparing the bombs before and after. The settings object comes from the content loader, so
 * SetUp saves its values before changing them and TearDown puts them back.
 */
#include "game/bombs/BombPaster.h"

#include <gtest/gtest.h>

#include "game/progression/UpgradeConfig.h"
#include "runtime/content/Content.h"
#include "runtime/storage/StoredSettings.h"
#include "tests/game/bombs/BombFixture.h"

namespace gridblast::testing {
namespace {

// A player with a placer that uses the shipped bomb template and bomb settings, on a fresh store.
class BombPlacing : public BombFixture {
 protected:
  void SetUp() override {
    rt::StoredSettings::UseInMemory();
    shared = rt::Content::Load<BombSettings>("Settings/BombSettings");
    ASSERT_NE(shared, nullptr);
    // Copied before the limit and fuse below are overwritten; a copy taken later would restore the
    // test's values.
    kept = *shared;
    shared->maxBombCount = 3;
    shared->timeToExplosion = 2;

    player = &runtime.CreateObject("Player");
    paster = &player->AddComponent<BombPaster>();
    paster->bomb = rt::Content::Load<rt::Template>("templates/Bomb");
    ASSERT_NE(paster->bomb, nullptr);
    paster->bombSettings = shared;
    paster->placeBombVFX = &placed;
    paster->bombLayer = rt::Content::Layers().Index("Bomb");
    ASSERT_EQ(paster->bombLayer, kBombLayer);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when shared may still be null.
    if (shared) *shared = kept;
  }
  // Moves the player and asks for a bomb; the bomb placed, or nullptr.
  Bomb* PlaceAt(rt::Vec3 position) {
    player->GetTransform().SetPosition(position);
    // A refused request adds no bomb, so the search below finds nothing new and PlaceAt returns
    // nullptr.
    std::vector<Bomb*> before = runtime.FindObjectsOfType<Bomb>();
    paster->PlacingBomb(true);
    for (Bomb* b : runtime.FindObjectsOfType<Bomb>())
      if (std::find(before.begin(), before.end(), b) == before.end()) return b;
    return nullptr;
  }
  std::vector<rt::SceneObject*> PlacementEffects() const {
    std::vector<rt::SceneObject*> out;
    for (rt::SceneObject* o : runtime.Objects())
      if (o->Name() == "Placed") out.push_back(o);
    return out;
  }

  BombSettings* shared = nullptr;
  BombSettings kept;
  rt::Template placed{rt::Json::parse(R"({"name": "Placed"})"), "test placement effect", "Placed"};
  rt::SceneObject* player = nullptr;
  BombPaster* paster = nullptr;
};

TEST_F(BombPlacing, TheLimitAndAnOccupiedCellRefuseABomb) {
  ASSERT_NE(PlaceAt({0.5f, 0.2f, 0.5f}), nullptr);
  // Both x = 0.7 and z = 0.9 round down to 0, the cell of the first bomb at (0.5, 0.5).
  EXPECT_EQ(PlaceAt({0.7f, 0.2f, 0.9f}), nullptr);  // the same cell
  ASSERT_NE(PlaceAt({1.5f, 0.2f, 0.5f}), nullptr);
  Bomb* third = PlaceAt({2.5f, 0.2f, 0.5f});
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(paster->currentBombCount, 3);
  EXPECT_EQ(PlaceAt({4.5f, 0.2f, 4.5f}), nullptr);  // a free cell, but the limit is reached
  EXPECT_EQ(PlacementEffects().size(), 3u);         // refusals show nothing

  // One frame after the blast the count has dropped from 3 to 2, which frees a place for the same
  // cell that was refused above.
  third->Explode();
  runtime.Frame();
  EXPECT_EQ(paster->currentBombCount, 2);
  EXPECT_NE(PlaceAt({4.5f, 0.2f, 4.5f}), nullptr);
  EXPECT_EQ(paster->currentBombCount, 3);
}

TEST_F(BombPlacing, TheBombSitsOnTheCellCentreAndTheEffectWhereThePlayerStands) {
  struct Case {
    float x;
    float placedX;
  };
  // The centre is the coordinate rounded down plus 0.5: 2.99 gives 2.5 and 3.0 gives 3.5. The z of
  // -0.3 gives -1 + 0.5 = -0.5, where cutting off the fraction would give +0.5.
  for (Case c : {Case{2.99f, 2.5f}, Case{3.0f, 3.5f}}) {
    SCOPED_TRACE(c.x);
    rt::Vec3 at{c.x, 0.2f, -0.3f};
    Bomb* bomb = PlaceAt(at);
    ASSERT_NE(bomb, nullptr);
    rt::Vec3 p = bomb->Position();
    EXPECT_FLOAT_EQ(p.x, c.placedX);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, -0.5f);
    EXPECT_EQ(bomb->Object().Layer(), kBombLayer);
    // The second case finds two effects, so this relies on the runtime listing the newest object
    // last.
    rt::SceneObject* effect = PlacementEffects().back();
    EXPECT_EQ(effect->GetTransform().Position(), at);
  }
}

TEST_F(BombPlacing, TheDamageIsFixedWhenTheBombIsPlaced) {
  ASSERT_EQ(UpgradeConfig::PowerUpgrade().Value(), 50);
  Health& enemy = Victim("Enemy", {1.5f, 0.5f, 0.5f}, kEnemyLayer);
  Bomb* bomb = PlaceAt({0.5f, 0.2f, 0.5f});
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->damage, 50);

  UpgradeConfig::PowerUpgrade().SetLevel(3);  // raised while the bomb burns
  ASSERT_GT(UpgradeConfig::PowerUpgrade().Value(), 50);
  // Three seconds of frames outlast the 2 s fuse. The enemy ends at 100 - 50 = 50; damage read at
  // the blast would be above 50 and leave it with less.
  for (int frame = 0; frame < 60 * 3; ++frame) runtime.Frame();

  EXPECT_EQ(runtime.FindObjectOfType<Bomb>(), nullptr);
  EXPECT_EQ(enemy.HP(), 50);
  EXPECT_EQ(paster->currentBombCount, 0);
}

}  // namespace
}  // namespace gridblast::testing

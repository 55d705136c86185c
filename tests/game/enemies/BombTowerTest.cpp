/*
 * Drives a bomb-throwing tower frame by frame and checks its cycle of take-up, hold and release,
 * along with its aim, damage and landing mark. MakeTower builds the tower, Sight raises the event
 * of a player entering or leaving its range, and Run advances time. After each of these steps Note
 * picks up bombs it has not met, gives them the test's fuse and opens a BombLife record, which the
 * bomb's destroy event completes. Tests can thus ask about a bomb that no longer exists. Time has
 * to advance through Run, or new bombs would go unrecorded and without a fuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/arena/JumpMover.h"
#include "game/bombs/Bomb.h"
#include "game/bombs/BombLandingMark.h"
#include "game/enemies/BombTowerAI.h"
#include "game/enemies/ThrowerSettings.h"
#include "game/foundation/BombSettings.h"
#include "runtime/content/Template.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Animator.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace gridblast::testing {
namespace {

// Must match the damage in bombTemplate's JSON. It differs from the tower's 30, so a bomb's damage
// tells whether it was released or never left the tower's hold.
constexpr int kTemplateDamage = 50;

struct TowerParts {
  rt::SceneObject* object = nullptr;
  BombTowerAI* ai = nullptr;
  rt::Animator* animator = nullptr;
  TriggerHandler* sight = nullptr;
  rt::SceneObject* spawn = nullptr;
  ClampedHealth* health = nullptr;
};

// What became of one bomb the tower made.
struct BombLife {
  // Turns empty once the object is destroyed, so tests can use it to ask whether the bomb still
  // exists.
  rt::Ref<rt::SceneObject> object;
  double made = 0;  // seconds after the player first entered the sight range
  // Stays empty for a bomb that has not gone off; the blast fields below mean something only once
  // this is set.
  std::optional<double> blasted;
  rt::Vec3 blastAt{0};
  rt::Vec3 spawnAtBlast{0};  // where the spawn point stood then
  int blastDamage = 0;
  bool heldAtBlast = false;  // still a child of the spawn point
  bool everJumped = false;   // a JumpMover was seen on it
};

// A tower at (0.5, 0, 0.5) facing world forward, its spawn point 1 up and half a unit ahead. Its
// statistics: 2 s between a release and the next take-up, 30 damage, 60 hit points; the second level
// adds to each. The bomb template has 50 damage of its own.
class TowerFixture : public EnemyFixture {
 protected:
  // Each record holds delay, damage and hit points. The second level adds 0.5, 5 and 20, giving
  // 2.5 s, 35 and 80. The fuse of 10 s outlasts hold and flight unless a test shortens it.
  TowerFixture() {
    settings._defaultSetting = {2, 30, 60};
    settings._perLevelSettingsAddition = {{0, 0, 0}, {0.5f, 5, 20}};
    fuse.timeToExplosion = 10;
  }
  void SetUp() override { FirstLevel(); }
  // Also called by the turning test before each case, so that every case begins with a newly
  // loaded level and no bomb records.
  void FirstLevel() {
    Level("Level1", {&levels, &settings});
    bombs.clear();
  }

  TowerParts MakeTower() {
    TowerParts t;
    rt::SceneObject& o = runtime.CreateObject("Tower");
    o.SetLayer(kEnemyLayer);
    o.GetTransform().SetPosition(towerAt);
    t.object = &o;
    t.sight = MakeVolume(runtime, o, "Sight", kSightLayer, 4.5f);
    // With no layers to report, the volume does not react to the player by itself; entries and
    // exits happen only when a test calls Sight.
    t.sight->GetComponent<rt::SphereCollider>()->reportLayers = rt::LayerSet::None();
    t.spawn = &runtime.CreateObject("Spawn", &o);
    t.spawn->GetTransform().SetLocalPosition({0, 1, 0.5f});
    auto animator = std::make_unique<rt::Animator>();
    animator->rig = rt::Animator::Rig::Prop;
    t.animator = animator.get();
    o.AttachComponent(std::move(animator));
    auto health = std::make_unique<ClampedHealth>();
    t.health = health.get();
    o.AttachComponent(std::move(health));
    auto ai = std::make_unique<BombTowerAI>();
    ai->SightTrigger = t.sight->SelfAs<TriggerHandler>();
    ai->bombSpawnPoint = t.spawn->Self();
    ai->bomb = &bombTemplate;
    ai->targetMark = &markTemplate;
    t.ai = ai.get();
    o.AttachComponent(std::move(ai));
    // Comes last so that the AI wakes with its sight trigger, spawn point and templates in place.
    // Tests read the copied statistics straight after this, without running a frame.
    runtime.Awaken(o);
    return t;
  }

  // The relay raises its event, and the bomb taken up at once gets the test's fuse.
  void Sight(const TowerParts& t, bool enter) {
    // Set on the first entry only, so after leaving and coming back all times still count from
    // that first entry.
    if (!entered) entered = runtime.GameTime();
    Raise(t.sight, enter);
    // The tower takes up a bomb while the event is being raised. Waiting for the next Run would
    // let that bomb live through a frame without its fuse.
    Note();
  }
  // Frames; the bombs each one made get the test's fuse before their first frame.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      runtime.Frame(kDt);
      Note();
    }
  }
  void Note() {
    // Latched, because the JumpMover is removed on landing and a later look at the bomb would no
    // longer find it.
    for (BombLife& b : bombs)
      if (b.object && b.object->GetComponent<JumpMover>()) b.everJumped = true;
    for (Bomb* b : runtime.FindObjectsOfType<Bomb>()) {
      // The template leaves the settings unset, so a bomb that has them was already recorded.
      // Setting them below both supplies the fuse and prevents a second record.
      if (b->bombSettings) continue;
      b->bombSettings = &fuse;
      // The callback keeps this index rather than a reference to the record, since adding later
      // bombs can move the vector's elements.
      std::size_t i = bombs.size();
      BombLife& life = bombs.emplace_back();
      life.object = b->Object().Self();
      life.made = runtime.GameTime() - entered.value_or(0);
      rt::SceneObject* parent = b->Object().Parent();
      // The spawn point is remembered from the parent at take-up, because a released bomb has no
      // parent to ask when it blasts. An empty reference covers a bomb found without a parent.
      b->OnBeforeDestroy.Add([this, i, b, spawn = parent ? parent->Self() : rt::Ref<rt::SceneObject>()] {
        BombLife& life = bombs[i];
        life.blasted = runtime.GameTime() - entered.value_or(0);
        life.blastAt = b->Position();
        life.blastDamage = b->damage;
        life.heldAtBlast = spawn && b->Object().Parent() == spawn.Get();
        if (spawn) life.spawnAtBlast = spawn->GetTransform().Position();
      });
    }
  }
  std::vector<rt::SceneObject*> Marks() const {
    std::vector<rt::SceneObject*> out;
    for (rt::SceneObject* o : runtime.Objects())
      if (o->Name() == "Mark") out.push_back(o);
    return out;
  }
  static rt::Vec3 At(const rt::SceneObject& o) { return o.GetTransform().Position(); }
  static void ExpectNear(rt::Vec3 got, rt::Vec3 want, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
  }

  const rt::Vec3 towerAt{0.5f, 0, 0.5f};
  ThrowerSettings settings;
  BombSettings fuse;
  rt::Template bombTemplate{
      rt::Json::parse(R"({"name": "Bomb", "components": [{"type": "Bomb", "damage": 50}]})"), "test bomb",
      "Bomb"};
  rt::Template markTemplate{
      rt::Json::parse(R"({"name": "Mark", "components": [{"type": "BombLandingMark"}]})"), "test mark",
      "Mark"};
  std::optional<double> entered;
  std::vector<BombLife> bombs;
};

using BombTower = TowerFixture;

// Every case loads its level before making the tower, since the statistics are copied as the tower
// wakes. For Level2 that is 2 + 0.5 = 2.5 s, 30 + 5 = 35 damage and 60 + 20 = 80 hit points.
TEST_F(BombTower, ApplyParametersCopiesTheLevelsStatistics) {
  struct Case {
    const char* scene;
    float attackDelay;
    int damage, maxHp;
  } const cases[] = {
      {"Level1", 2, 30, 60}, {"Level2", 2.5f, 35, 80}, {"Level4", 0, 0, 0},  // no record: nothing is changed
  };
  for (const Case& c : cases) {
    Level(c.scene, {&levels, &settings});
    TowerParts t = MakeTower();
    EXPECT_FLOAT_EQ(t.ai->_attackDelay, c.attackDelay) << c.scene;
    EXPECT_EQ(t.ai->_damage, c.damage) << c.scene;
    EXPECT_EQ(t.health->MaxHp(), c.maxHp) << c.scene;
  }
}

// Fifteen frames are a quarter of a second, so 120 degrees a second gives 30. From 0 to -135 the
// left way is shorter, and half a second reaches -60. From 170 to -170 only 20 degrees lie across
// the back, and five frames cover 10 of them.
TEST_F(BombTower, ItTurnsTowardsThePlayerAt120DegreesASecondInSightOrNot) {
  struct Case {
    const char* what;
    float yaw;
    std::optional<float> bearing;  // of the player; none: no player
    bool inSight;
    int frames;
    float after;
  } const cases[] = {
      {"a quarter turn right, half way", 0, 90, false, 15, 30},
      {"the same in sight", 0, 90, true, 15, 30},
      {"reached and held", 0, 90, false, 60, 90},
      {"the short way round to the left", 0, -135, false, 30, -60},
      {"across the back", 170, -170, false, 5, 180},
      {"no player: no turn", 30, std::nullopt, false, 60, 30},
  };
  for (const Case& c : cases) {
    FirstLevel();
    TowerParts t = MakeTower();
    t.object->GetTransform().SetYaw(c.yaw);
    // The player stands 0.3 higher than the tower, so a tower that also pitched towards it would
    // fail the upright check below.
    if (c.bearing) Player(towerAt + Toward(*c.bearing, 3) + rt::Vec3(0, 0.3f, 0));
    if (c.inSight) Sight(t, true);
    Run(c.frames);
    // Compares as an angle difference, so a yaw of -180 matches the expected 180.
    EXPECT_NEAR(rt::DeltaAngle(t.object->GetTransform().Yaw(), c.after), 0, 1e-3f) << c.what;
    ExpectNear(t.object->GetTransform().Up(), {0, 1, 0}, c.what, 1e-5f);
  }
}

TEST_F(BombTower, TheHeldBombGoesWithTheSpawnPointAndFliesToTheCentreOfThePlayersCellAtRelease) {
  TowerParts t = MakeTower();
  rt::SceneObject& player = Player({3.2f, 0, -1.7f}).Object();
  Sight(t, true);
  EXPECT_TRUE(t.animator->GetTrigger("Attack"));
  ASSERT_EQ(bombs.size(), 1u);
  rt::SceneObject& bomb = *bombs[0].object;
  EXPECT_EQ(bomb.Parent(), t.spawn);
  ExpectNear(At(bomb), At(*t.spawn), "taken up at the spawn point", 1e-5f);
  const rt::Vec3 spawnFrom = At(*t.spawn);

  // Held for 0.5 s while the tower turns: the bomb moves with the spawn point.
  int held = 0;
  // The bound of 60 frames ends the loop if the bomb is never released; the check on the hold time
  // then fails instead of the test hanging.
  while (bomb.Parent() == t.spawn && held < 60) {
    ExpectNear(At(bomb), At(*t.spawn), "held", 1e-5f);
    Run(1);
    ++held;
  }
  EXPECT_NEAR(held * kDt, 0.5f, kDt) << held;
  // The player is about 129 degrees to the right, so the tower turns the full 60 degrees in 0.5 s.
  // The spawn point, 0.5 from the axis, moves 2 * 0.5 * sin(30) = 0.5 units, well above the limit.
  EXPECT_GT(glm::distance(At(*t.spawn), spawnFrom), 0.3f) << "the spawn point turned with the tower";

  EXPECT_EQ(bomb.Parent(), nullptr);
  ExpectNear(bomb.GetTransform().Forward(), {0, 0, 1}, "no rotation", 1e-5f);
  // The tower's 30 replaces the template's 50 at the release, not at the take-up.
  EXPECT_EQ(bomb.GetComponent<Bomb>()->damage, 30);
  auto* mover = bomb.GetComponent<JumpMover>();
  ASSERT_NE(mover, nullptr);
  // The player's x of 3.2 lies in the cell from 3 to 4 and z of -1.7 in the one from -2 to -1,
  // hence the centres 3.5 and -1.5.
  ExpectNear(mover->targetPos, {3.5f, 0.5f, -1.5f}, "the player's cell centre", 1e-6f);

  // The target was fixed at the release.
  player.GetTransform().SetPosition({-3, 0, 4});
  // Five seconds are enough to land, yet with the half second of holding they stay below the 10 s
  // fuse, so the bomb still exists for the checks.
  Run(300);
  EXPECT_EQ(bomb.GetComponent<JumpMover>(), nullptr);
  ExpectNear(At(bomb), {3.5f, 0.5f, -1.5f}, "landed", 1e-5f);
}

// The delay of 2 s starts at the release, which itself comes 0.5 s after the take-up, so take-ups
// fall at 0, 2.5 and 5 s.
TEST_F(BombTower, WithAnAttackDelayOf2BombsAreTakenUpEvery2AndAHalfSeconds) {
  TowerParts t = MakeTower();
  Player({3.2f, 0, -1.7f});
  Sight(t, true);
  Run(static_cast<int>(5.2f / kDt));
  ASSERT_EQ(bombs.size(), 3u);
  const double want[] = {0, 2.5, 5.0};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GE(bombs[i].made, want[i] - 1e-4) << i;
    EXPECT_LE(bombs[i].made, want[i] + kDt + 1e-4) << i;
    // The third bomb is only about 0.2 s old when the run ends and still held, so it need not have
    // jumped.
    EXPECT_TRUE(bombs[i].everJumped || i == 2) << i;
  }
}

TEST_F(BombTower, AFuseShorterThanTheHoldGoesOffAtTheSpawnPointWithTheTemplatesDamage) {
  fuse.timeToExplosion = 0.3f;
  TowerParts t = MakeTower();
  Player({3.2f, 0, -1.7f});
  Sight(t, true);
  // Runs just past the second take-up at 2.5 s. That bomb would not be released before 3 s, so no
  // mark can come from it either.
  Run(static_cast<int>(2.6f / kDt));
  ASSERT_GE(bombs.size(), 2u) << "the cycle went on";
  const BombLife& first = bombs[0];
  ASSERT_TRUE(first.blasted);
  EXPECT_LT(*first.blasted, 0.5);
  EXPECT_TRUE(first.heldAtBlast);
  ExpectNear(first.blastAt, first.spawnAtBlast, "at the spawn point", 1e-5f);
  // The blast comes at about 0.3 s, before the release at 0.5 s would have assigned the tower's
  // 30.
  EXPECT_EQ(first.blastDamage, kTemplateDamage);
  EXPECT_FALSE(first.everJumped);
  EXPECT_TRUE(Marks().empty()) << "nothing was thrown";
}

// Leaving cancels the first bomb's release, so it stays on the spawn point until its fuse ends.
// The new entry starts a cycle of its own without waiting for the old bomb.
TEST_F(BombTower, LeavingAndComingBackDuringTheHoldLeavesTheHeldBombAndTakesUpASecondAtOnce) {
  fuse.timeToExplosion = 1.5f;
  TowerParts t = MakeTower();
  Player({3.2f, 0, -1.7f});
  Sight(t, true);
  Run(12);
  Sight(t, false);
  Sight(t, true);
  ASSERT_EQ(bombs.size(), 2u);
  EXPECT_NEAR(bombs[1].made, 12 * kDt, 1e-4);
  // Ends at about 1.6 s. The first bomb went off at 1.5 s, while the second, taken up at 0.2 s,
  // was released at 0.7 s and burns until 1.7 s, so its damage can still be read.
  Run(static_cast<int>(1.4f / kDt));

  const BombLife& left = bombs[0];
  ASSERT_TRUE(left.blasted);
  EXPECT_TRUE(left.heldAtBlast);
  ExpectNear(left.blastAt, left.spawnAtBlast, "at the spawn point", 1e-5f);
  EXPECT_EQ(left.blastDamage, kTemplateDamage);
  EXPECT_FALSE(left.everJumped);
  EXPECT_TRUE(bombs[1].everJumped);
  ASSERT_TRUE(bombs[1].object);
  EXPECT_EQ(bombs[1].object->GetComponent<Bomb>()->damage, 30);
}

// Each entry starts another cycle, but the exit reaches just the latest one. The first bomb is
// thrown as usual, while the second stays held.
TEST_F(BombTower, TwoEntriesLeaveTwoCyclesAndAnExitStopsOnlyTheLaterOne) {
  TowerParts t = MakeTower();
  Player({3.2f, 0, -1.7f});
  Sight(t, true);
  Sight(t, true);
  ASSERT_EQ(bombs.size(), 2u);
  Sight(t, false);
  Run(40);
  EXPECT_TRUE(bombs[0].everJumped);
  EXPECT_EQ(bombs[0].object->Parent(), nullptr);
  EXPECT_FALSE(bombs[1].everJumped);
  EXPECT_EQ(bombs[1].object->Parent(), t.spawn);
  Run(static_cast<int>(2.2f / kDt));
  // At almost 2.9 s the earlier cycle has taken up its next bomb at 2.5 s. A fourth bomb would
  // mean that the stopped cycle had continued too.
  EXPECT_EQ(bombs.size(), 3u) << "the earlier cycle goes on";
}

TEST_F(BombTower, WithoutAPlayerAtTheReleaseTheBombIsLetGoWhereItIsAndTheCycleEnds) {
  TowerParts t = MakeTower();
  Health& player = Player({3.2f, 0, -1.7f});
  Sight(t, true);
  Run(12);
  runtime.Destroy(player.Object());
  Run(1);
  // Read one frame after the player is destroyed, so that any turn made before the tower noticed
  // is already included.
  const float yaw = t.object->GetTransform().Yaw();
  // Carries the time past the release at 0.5 s. The bomb is let go with the tower's damage even
  // though there is no target to throw it at.
  Run(30);
  ASSERT_EQ(bombs.size(), 1u);
  rt::SceneObject& bomb = *bombs[0].object;
  EXPECT_EQ(bomb.Parent(), nullptr);
  EXPECT_EQ(bomb.GetComponent<Bomb>()->damage, 30);
  EXPECT_EQ(bomb.GetComponent<JumpMover>(), nullptr);
  const rt::Vec3 letGo = At(bomb);
  // Covers 2.5 s, when the next take-up would have been due, and stays below the 10 s fuse so that
  // the bomb's position can still be compared.
  Run(static_cast<int>(3.0f / kDt));
  EXPECT_EQ(bombs.size(), 1u) << "no further take-up";
  EXPECT_EQ(At(bomb), letGo);
  EXPECT_FALSE(bombs[0].everJumped);
  EXPECT_FLOAT_EQ(t.object->GetTransform().Yaw(), yaw) << "no turning without a player";
  EXPECT_TRUE(Marks().empty());
}

TEST_F(BombTower, TheLandingMarkStandsOnTheTargetCellUntilTheBombIsGone) {
  fuse.timeToExplosion = 1.5f;
  TowerParts t = MakeTower();
  Player({3.2f, 0, -1.7f});
  Sight(t, true);
  // The release falls at about frame 30; one more frame allows for rounding in the summed time.
  Run(31);
  ASSERT_EQ(bombs.size(), 1u);
  ASSERT_TRUE(bombs[0].everJumped);
  std::vector<rt::SceneObject*> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  // Held as a reference that empties on destruction, so the checks below can ask whether the mark
  // is gone; the raw pointer could not tell.
  rt::Ref<rt::SceneObject> mark = marks[0]->Self();
  ExpectNear(At(*mark), {3.5f, 0.5f, -1.5f}, "on the target cell", 1e-6f);
  EXPECT_EQ(mark->GetComponent<BombLandingMark>()->bomb.Get(), bombs[0].object.Get());

  // It pulses while the bomb burns, in the floor's plane only.
  std::vector<float> widths;
  // Ends when the 1.5 s fuse destroys the bomb, about a second after the release, which gives the
  // pulse time to show its full range.
  while (bombs[0].object) {
    ASSERT_TRUE(mark) << "the mark went before the bomb";
    widths.push_back(mark->GetTransform().LocalScale().x);
    EXPECT_FLOAT_EQ(mark->GetTransform().LocalScale().y, 1);
    Run(1);
  }
  auto [low, high] = std::minmax_element(widths.begin(), widths.end());
  EXPECT_GT(*high - *low, 0.2f);
  // The mark may outlast the bomb by one frame, but no longer.
  Run(1);
  EXPECT_FALSE(mark) << "gone with the bomb";
}

}  // namespace
}  // namespace gridblast::testing

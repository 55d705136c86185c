/*
 * Drives a dasher assembled from parts through its sensing, reactions, charges and walks, one
 * frame at a time. Most tests raise the sight and near volumes by hand or write the AI state
 * directly, step frames, and then read the state, the routine handles, the hits and the log of the
 * charge effect. The volumes' reactions set the state and start or stop a repeating check; the
 * frame step then starts a walk or a charge for that state if neither is running. Table tests load
 * the level again for each row, so the dasher and the player have to be created anew after each
 * load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/enemies/DasherAI.h"
#include "game/enemies/DasherSettings.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/render/Animator.h"
#include "tests/game/enemies/EnemyFixture.h"
#include "tests/support/LogCapture.h"

namespace gridblast::testing {
namespace {

using State = DasherAI::AIState;

constexpr float kDasherSight = 5.5f;
constexpr float kDasherNear = 3.0f;
// The speed and damage the parts carry before any settings are applied. They differ from the first
// level's 2 and 20, so a test can tell which source won.
constexpr float kDataSpeed = 1.5f;
constexpr int kDataDamage = 15;
// The colour by which the tests pick out the marks of wander destinations.
const rt::Rgba kCyan{0, 1, 1, 1};

// Notes every switch of its object, with what the dasher's "Dashing" said at that moment.
class SwitchLog : public rt::Component {
 public:
  struct Switch {
    std::uint64_t frame;
    bool on;
    bool dashing;
    // Lets a test compare the whole log with an expected list in one assertion.
    bool operator==(const Switch&) const = default;
  };
  rt::Animator* animator = nullptr;
  std::vector<Switch> switches;

 protected:
  void OnEnable() override { Note(true); }
  void OnDisable() override { Note(false); }

 private:
  void Note(bool on) {
    // Without an animator the flag is recorded as false.
    switches.push_back({rt::Time::FrameCount(), on, animator && animator->GetBool("Dashing")});
  }
};

// Plain pointers into the current scene that own nothing; MakeDasher fills a new set after each
// level load.
struct DasherParts : EnemyBody {
  DasherAI* ai = nullptr;
  rt::Animator* animator = nullptr;
  rt::SceneObject* charge = nullptr;  // the charge effect, switched off as the template has it
  SwitchLog* chargeLog = nullptr;
};

// The dasher's statistics: speed 2, charges at 6 for at most 0.52 s (32 frames), damage 20, recovers
// for 0.91 s (55 frames), 80 hit points; the second level adds to every field.
class DasherFixture : public EnemyFixture {
 protected:
  DasherFixture() {
    // In order: speed, charge speed, charge time, damage, recovery, hit points.
    settings._defaultSetting = {2.0f, 6.0f, 0.52f, 20, 0.91f, 80};
    // The first entry adds nothing, so level one equals the defaults. The second gives 2.5, 7,
    // 0.62, 25, 1.16 and 100.
    settings._perLevelSettingsAddition = {{0, 0, 0, 0, 0, 0}, {0.5f, 1.0f, 0.1f, 5, 0.25f, 20}};
  }
  void SetUp() override {
    // A fixed seed makes the wander draws the same on each run.
    rt::Random::Seed(11);
    FirstLevel();
  }
  void FirstLevel() {
    Level("Level1", {&levels, &settings});
    Floor();
  }

  // Builds the dasher with all its links in place and wakes it at the end. With quiet volumes the
  // test raises the events itself; with live ones they come from the frames that are run.
  DasherParts MakeDasher(rt::Vec3 position, Volumes volumes = Volumes::Quiet) {
    DasherParts d;
    static_cast<EnemyBody&>(d) =
        MakeEnemyBody(runtime, "Dasher", position, kDasherSight, kDasherNear, kDataDamage, true);
    if (volumes == Volumes::Quiet) Silence(d);
    rt::SceneObject& o = *d.object;
    auto animator = std::make_unique<rt::Animator>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. The
    // log and the AI below follow the same order.
    d.animator = animator.get();
    o.AttachComponent(std::move(animator));
    d.charge = &runtime.CreateObject("Charge", &o);
    // Switched off before the log is attached, so the log starts empty and one charge leaves
    // exactly two entries.
    d.charge->SetActive(false);
    auto log = std::make_unique<SwitchLog>();
    log->animator = d.animator;
    d.chargeLog = log.get();
    d.charge->AttachComponent(std::move(log));
    auto ai = std::make_unique<DasherAI>();
    ai->SightTrigger = d.sight->SelfAs<TriggerHandler>();
    ai->DashTrigger = d.near->SelfAs<TriggerHandler>();
    ai->chargeVfx = d.charge->Self();
    ai->AICast = EnemyCastLayers();
    // Set before waking: when the level has a record its speed replaces this value, otherwise this
    // value stays.
    ai->_speed = kDataSpeed;
    d.ai = ai.get();
    o.AttachComponent(std::move(ai));
    // Has to come last, since the AI takes the level's statistics here and needs its triggers,
    // effect and cast layers assigned by then.
    runtime.Awaken(o);
    return d;
  }
  void MakeDasherHere(Volumes volumes = Volumes::Quiet) { dasher = MakeDasher(start, volumes); }

  rt::Vec3 At() const { return dasher.object->GetTransform().Position(); }
  // Drops the height, so the y of the result is the world's z.
  static rt::Vec2 Planar(rt::Vec3 v) { return {v.x, v.z}; }
  float Moved() const { return glm::length(Planar(At() - start)); }
  bool Dashing() const { return dasher.animator->GetBool("Dashing"); }

  const rt::Vec3 start{0.5f, kStandingHeight, 0.5f};
  DasherSettings settings;
  DasherParts dasher;
};

using DasherSenses = DasherFixture;
using DasherReactions = DasherFixture;
using DasherCharge = DasherFixture;
using DasherWalks = DasherFixture;

TEST_F(DasherSenses, ApplyParametersCopiesEveryStatisticOfTheLevel) {
  struct Case {
    const char* scene;
    float speed, dashSpeed, dashTime, attackDelay;
    int damage, maxHp, hp;
  } const cases[] = {
      {"Level1", 2.0f, 6.0f, 0.52f, 0.91f, 20, 80, 80},
      {"Level2", 2.5f, 7.0f, 0.62f, 1.16f, 25, 100, 100},
      {"Level4", kDataSpeed, 0, 0, 0, kDataDamage, 0, 1},  // no record: the data values stay
  };
  for (const Case& c : cases) {
    Level(c.scene, {&levels, &settings});
    DasherParts d = MakeDasher(start);
    EXPECT_FLOAT_EQ(d.ai->_speed, c.speed) << c.scene;
    EXPECT_FLOAT_EQ(d.ai->_dashSpeed, c.dashSpeed) << c.scene;
    EXPECT_FLOAT_EQ(d.ai->_dashTime, c.dashTime) << c.scene;
    EXPECT_FLOAT_EQ(d.ai->_attackDelay, c.attackDelay) << c.scene;
    EXPECT_EQ(d.attacker->damage, c.damage) << c.scene;
    EXPECT_EQ(d.health->MaxHp(), c.maxHp) << c.scene;
    EXPECT_EQ(d.health->HP(), c.hp) << c.scene;
    EXPECT_EQ(d.ai->ai, State::Default) << c.scene;
  }
}

TEST_F(DasherSenses, ThePlayerIsSeenWithinTheViewAngleAlongAClearRayFromTheOrigin) {
  // What stands near the line from the dasher to the player: nothing, a wall at half the distance,
  // a wall at three times the distance, a low wall, or a child object of the player.
  enum class Block { None, WallBetween, WallBehind, LowWall, ChildBetween };
  struct Case {
    const char* what;
    float yaw;
    rt::Vec3 offset;
    // Angle and ray are judged separately, so a player behind the dasher still logs "Ray". The
    // rows at 99 and 100 degrees bracket the limit of the view angle.
    bool angle;  // "Angle" is logged
    bool ray;    // "Ray" is logged
    Block block = Block::None;
    // A player outside the cast layers is not hit by the ray. A ray that hits nothing then counts
    // as clear, but one that goes on to a wall beyond the player counts as blocked.
    int playerLayer = kPlayerLayer;
    bool player = true;
  } const cases[] = {
      {"ahead", 0, Toward(0, 3), true, true},
      {"99 degrees to the right", 0, Toward(99, 3), true, true},
      {"99 degrees to the left", 0, Toward(-99, 3), true, true},
      {"100 degrees off", 0, Toward(100, 3), false, true},
      {"behind", 0, Toward(180, 3), false, true},
      {"far ahead: no distance limit", 0, Toward(0, 40), true, true},
      {"turned right, player to the right", 90, Toward(90, 3), true, true},
      {"turned right, player to the left", 90, Toward(-90, 3), false, true},
      {"a wall in between", 0, Toward(0, 3), true, false, Block::WallBetween},
      {"behind and walled off", 0, Toward(180, 3), false, false, Block::WallBetween},
      {"a wall beyond the player", 0, Toward(0, 3), true, true, Block::WallBehind},
      // Its top is above the dasher's origin but below where a zombie's ray starts.
      {"a low wall in between", 0, Toward(0, 3), true, false, Block::LowWall},
      {"player off the cast layers", 0, Toward(0, 3), true, true, Block::None, kTriggerLayer},
      {"player off the cast layers, a wall beyond it", 0, Toward(0, 3), true, false, Block::WallBehind,
       kTriggerLayer},
      {"a part of the player in front of it", 0, Toward(0, 3), true, false, Block::ChildBetween},
  };
  gbtest::LogCapture capture(std::nullopt);
  for (const Case& c : cases) {
    FirstLevel();
    MakeDasherHere();
    dasher.object->GetTransform().SetYaw(c.yaw);
    Health& player = Player(start + c.offset, c.playerLayer);
    if (c.block == Block::ChildBetween) {
      // The child sits at 0.7 of the way, 2.1 of 3 units, on the player's own layer. The ray meets
      // it first, and a hit on a child does not count as a hit on the player.
      rt::SceneObject& shield = runtime.CreateObject("Shield", &player.Object());
      shield.SetLayer(c.playerLayer);
      shield.GetTransform().SetPosition(start + c.offset * 0.7f);
      shield.AddComponent<rt::BoxCollider>().size = rt::Vec3(0.4f);
    }
    if (c.block == Block::WallBetween) Wall(start + c.offset * 0.5f);
    if (c.block == Block::WallBehind) Wall(start + c.offset * 3.0f);
    if (c.block == Block::LowWall) Wall(start + rt::Vec3(0, -0.18f, 1.5f), {1, 0.66f, 0.2f});

    // Drops whatever was logged while the scene was built, so the counts below belong to this one
    // call.
    capture.lines.clear();
    // Seeing needs both conditions, while each is logged on its own; the counts below tell which
    // one failed.
    EXPECT_EQ(dasher.ai->CanSee(), c.angle && c.ray) << c.what;
    auto logged = [&](const char* word) {
      return std::count(capture.lines.begin(), capture.lines.end(), word);
    };
    EXPECT_EQ(logged("Angle"), c.angle ? 1 : 0) << c.what;
    EXPECT_EQ(logged("Ray"), c.ray ? 1 : 0) << c.what;
  }

  FirstLevel();
  MakeDasherHere();
  capture.lines.clear();
  EXPECT_FALSE(dasher.ai->CanSee()) << "no player at all";
}

TEST_F(DasherSenses, ARunIsWholeCellsAlongOneAxisEndingACellShortOfTheFirstObstacle) {
  struct Case {
    int open;
    // When empty, no wall is placed on the open side, and the row expects no run at all.
    std::optional<float> obstacle;  // the face of the first obstacle that way, from the cell centre
    std::set<int> runs;
  } const cases[] = {
      {0, 4.5f, {1, 2, 3}}, {2, 3.5f, {1}}, {3, 1.5f, {1}}, {1, 1.0f, {}}, {0, std::nullopt, {}},
  };
  // Deliberately off the cell centre at 2.5, 0.5, 2.5. Measuring the results from the centre shows
  // that runs are counted from there, while the height stays the dasher's own 0.6.
  const rt::Vec3 own{2.3f, 0.6f, 2.7f};
  const rt::Vec3 c{2.5f, 0.5f, 2.5f};
  for (const Case& k : cases) {
    const std::string what = "direction " + std::to_string(k.open);
    FirstLevel();
    DasherParts d = MakeDasher(own);
    const rt::Vec3 open = kAxes[k.open];
    for (rt::Vec3 a : kAxes)
      if (a != open) Wall(c + a);
    // Wall takes a centre and the block is one unit wide, so a face at 4.5 needs its centre at
    // 5.0.
    if (k.obstacle) Wall(c + open * (*k.obstacle + 0.5f));
    std::set<int> runs;
    // Enough draws that each possible length turns up in the set.
    for (int draw = 0; draw < 300; ++draw) {
      rt::Vec3 p = d.ai->FindRandomPlace();
      ASSERT_EQ(p.y, own.y) << what;
      // The signed distance along the open axis; the next check rebuilds the point from it, which
      // fails if the place has any sideways offset.
      float along = (p.x - c.x) * open.x + (p.z - c.z) * open.z;
      ASSERT_TRUE(Near(p.x - c.x, along * open.x) && Near(p.z - c.z, along * open.z)) << what;
      // A draw that stays in the own cell rounds to 0 and is left out, so an empty set means that
      // no draw led away.
      if (int cells = static_cast<int>(std::round(along))) runs.insert(cells);
    }
    EXPECT_EQ(runs, k.runs) << what;
    EXPECT_FALSE(DestinationMarks(kCyan).empty()) << what;
  }
}

TEST_F(DasherReactions, EachVolumeStartsStopsOrKeepsTheChecksAndTheWalkAsItsRowSays) {
  // The order matters: the test picks the volume by comparing with SightExit, so both sight events
  // have to come first.
  enum Event { SightEnter, SightExit, NearEnter, NearExit };
  struct Case {
    const char* what;
    Event event;
    bool inView;
    State ai;         // right after the reaction (a started check has made its first test)
    bool walkGoesOn;  // the walk that ran before
    bool oldCheckGoesOn;
    bool checkStored;  // a running check is stored afterwards
  } const cases[] = {
      {"sight entered, in view", SightEnter, true, State::PlayerInSight, false, true, true},
      {"sight entered, walled off", SightEnter, false, State::Default, true, true, true},
      {"sight left, in view", SightExit, true, State::Default, false, false, false},
      {"sight left, walled off", SightExit, false, State::Default, false, false, false},
      {"near entered, in view", NearEnter, true, State::PlayerInDash, false, false, true},
      {"near entered, walled off", NearEnter, false, State::Default, true, false, true},
      {"near left, in view", NearExit, true, State::PlayerInSight, false, false, true},
      {"near left, walled off", NearExit, false, State::Default, true, false, true},
  };
  for (const Case& c : cases) {
    FirstLevel();
    Ring(start, 4.5f);  // room for wander runs, and a wall between the dasher and a player outside
    MakeDasherHere();
    // At 3 units the player stands inside the ring and in view; at 8 the ring at 4.5 hides it.
    Player(start + rt::Vec3(0, 0, c.inView ? 3.0f : 8.0f));
    Raise(dasher.sight, true);  // a check to be kept or stopped
    Frames(1);                  // and a walk: after the player in view, else a wander run
    // Copies of the handles taken before the event. The AI's fields may be replaced by new
    // routines, and the copies still tell whether the old ones run.
    rt::RoutineHandle walk = dasher.ai->walkAction, check = dasher.ai->checkStateRoutine;
    ASSERT_TRUE(walk.Running()) << c.what;
    ASSERT_TRUE(check.Running()) << c.what;
    // No row expects this state, so finding the expected one proves that the reaction wrote it.
    dasher.ai->ai = State::PlayerInSightAndNear;  // every reaction leaves its own mark

    Raise(c.event <= SightExit ? dasher.sight : dasher.near, c.event == SightEnter || c.event == NearEnter);

    EXPECT_EQ(dasher.ai->ai, c.ai) << c.what;
    EXPECT_EQ(walk.Running(), c.walkGoesOn) << c.what;
    EXPECT_EQ(dasher.ai->walkAction.Running(), c.walkGoesOn) << c.what;
    EXPECT_EQ(check.Running(), c.oldCheckGoesOn) << c.what;
    // Differs from the copied handle when a reaction starts a new check: after a near event the
    // old check has ended, yet a running one is stored.
    EXPECT_EQ(dasher.ai->checkStateRoutine.Running(), c.checkStored) << c.what;
  }
}

// Writes the state directly and raises no volume, so no check runs that could change the state
// before the frame step reads it.
TEST_F(DasherReactions, TheFrameStepStartsWhatTheStateAsksWhenNothingRuns) {
  struct Case {
    const char* what;
    State ai;
    bool player;
    bool walks;    // a walk runs afterwards
    // Wandering and following the player share the same walk routine; the cyan mark is what tells
    // them apart.
    bool marks;    // a wander destination was picked
    bool charges;  // a charge runs afterwards
  } const cases[] = {
      {"Default", State::Default, true, true, true, false},
      {"PlayerInSight", State::PlayerInSight, true, true, false, false},
      {"PlayerInDash", State::PlayerInDash, true, false, false, true},
      {"PlayerInSightAndNear", State::PlayerInSightAndNear, true, false, false, false},
      {"PlayerInSight without a player", State::PlayerInSight, false, false, false, false},
      {"PlayerInDash without a player", State::PlayerInDash, false, false, false, false},
  };
  for (const Case& c : cases) {
    FirstLevel();
    Ring(start, 4.5f);
    MakeDasherHere();
    if (c.player) Player(start + rt::Vec3(0, 0, 3));
    dasher.ai->ai = c.ai;
    // Removes earlier marks, so any mark found belongs to the frame that follows.
    rt::Debug::Clear();
    Frames(1);
    EXPECT_EQ(dasher.ai->walkAction.Running(), c.walks) << c.what;
    EXPECT_EQ(!DestinationMarks(kCyan).empty(), c.marks) << c.what;
    EXPECT_EQ(dasher.ai->dashAction.Running(), c.charges) << c.what;
    EXPECT_EQ(Dashing(), c.charges) << c.what;
    if (!c.walks && !c.charges) {
      EXPECT_LT(Moved(), 1e-4f) << c.what;
    }
    if (c.ai == State::PlayerInSight && c.walks) {
      EXPECT_GT(At().z, start.z + 1e-3f) << c.what;  // after the player
    }
  }
}

// The second entry stores its check over the first handle without stopping the first. The exit
// stops the stored one, so the first lives on and keeps setting the state.
TEST_F(DasherReactions, ASecondEntryLeavesTheFirstCheckRunningPastTheExit) {
  MakeDasherHere();
  Player(start + rt::Vec3(0, 0, 12));  // beyond the sight range, in view
  Raise(dasher.sight, true);
  rt::RoutineHandle first = dasher.ai->checkStateRoutine;
  Frames(10);
  Raise(dasher.sight, true);
  rt::RoutineHandle second = dasher.ai->checkStateRoutine;
  Frames(5);
  ASSERT_TRUE(first.Running());
  ASSERT_TRUE(second.Running());

  Raise(dasher.sight, false);
  EXPECT_EQ(dasher.ai->ai, State::Default);
  EXPECT_TRUE(first.Running());
  EXPECT_FALSE(second.Running());
  EXPECT_FALSE(dasher.ai->checkStateRoutine.Running());

  // The earlier check sets the state again every 0.5 s and the dasher goes after the player.
  for (int round = 0; round < 3; ++round) {
    int frames = 0;
    // Half a second is 30 frames; one more is allowed for where the round begins within the
    // interval.
    while (dasher.ai->ai != State::PlayerInSight && frames < 31) {
      Frames(1);
      ++frames;
    }
    ASSERT_EQ(dasher.ai->ai, State::PlayerInSight) << round;
    // Undoes the check's work, so the next round passes only if the check writes the state again.
    dasher.ai->ai = State::Default;
  }
  dasher.ai->ai = State::PlayerInSight;
  float before = At().z;
  Frames(10);
  // At speed 2, ten frames cover about 0.33 units, so 0.2 leaves room for the start of the walk.
  EXPECT_GT(At().z, before + 0.2f);
  EXPECT_NEAR(At().x, start.x, 1e-3f);
}

TEST_F(DasherCharge, AChargeWhoseFirstTryHitsDoesNotMoveAndRecoversAtOnce) {
  MakeDasherHere();
  Health& player = Player(start + rt::Vec3(0, 0, 0.8f));
  Raise(dasher.near, true);
  ASSERT_EQ(dasher.ai->ai, State::PlayerInDash);
  // The parameter does not exist until the first charge sets it.
  EXPECT_FALSE(dasher.animator->HasParameter("Dashing"));

  Frames(1);
  const std::uint64_t f = runtime.FrameCount();
  EXPECT_EQ(hits, (std::vector<std::uint64_t>{f}));
  // The player loses the 20 damage of the first level, from 1000 to 980.
  EXPECT_EQ(player.HP(), 980);
  EXPECT_LT(Moved(), 1e-5f);
  // "Dashing" went on and off within the frame, and so did the effect, which saw it on.
  EXPECT_TRUE(dasher.animator->HasParameter("Dashing"));
  EXPECT_FALSE(Dashing());
  EXPECT_FALSE(dasher.charge->ActiveSelf());
  // The entries also fix the order of the steps: "Dashing" is set before the effect goes on, and
  // the effect goes off before "Dashing" is cleared, so both see it true.
  EXPECT_EQ(dasher.chargeLog->switches, (std::vector<SwitchLog::Switch>{{f, true, true}, {f, false, true}}));
  EXPECT_TRUE(dasher.ai->dashAction.Running()) << "recovering";
}

TEST_F(DasherCharge, ChargesFollowTheRecoveryByOneFrameStandingStillBetween) {
  struct Case {
    float attackDelay;
    // The recovery rounded up to whole frames, plus one: 0.21 s is 12.6 frames, so 13 and 1 make
    // 14; 0.91 s is 54.6, so 55 and 1 make 56.
    std::uint64_t every;  // frames from one hit to the next
  } const cases[] = {{0, 1}, {0.21f, 14}, {0.91f, 56}};
  for (const Case& c : cases) {
    FirstLevel();
    // The list of hits belongs to the fixture and outlives a row, so it is emptied by hand.
    hits.clear();
    MakeDasherHere();
    // Set after the dasher was built, because waking it writes the level's value here.
    dasher.ai->_attackDelay = c.attackDelay;
    Player(start + rt::Vec3(0, 0, 0.8f));
    Raise(dasher.near, true);
    // The first hit falls in the first frame and three more follow at the given spacing, which
    // makes four.
    Frames(static_cast<int>(3 * c.every + 1));
    ASSERT_EQ(hits.size(), 4u) << c.attackDelay;
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_EQ(hits[i] - hits[i - 1], c.every) << c.attackDelay;
    EXPECT_LT(Moved(), 1e-5f) << c.attackDelay;
  }
}

TEST_F(DasherCharge, AChargeKeepsTheDirectionOfItsStartForItsTimeAndThenStandsForTheRecovery) {
  struct Case {
    const char* what;
    rt::Vec3 player;  // from the dasher when the charge starts
  } const cases[] = {
      {"ahead", {0, 0, 12}},
      {"ahead and to the right", {5, 0, 12}},
      {"to the left and high up: the charge stays on the floor", {-9, 4, 12}},
  };
  for (const Case& c : cases) {
    FirstLevel();
    MakeDasherHere();
    Health& player = Player(start + c.player);
    Raise(dasher.near, true);
    // The height difference is dropped before normalizing, so the player four units up still gives
    // a full-length direction along the floor.
    const rt::Vec2 along = glm::normalize(Planar(c.player));
    Frames(1);
    // The charge's first frame, which already contains one move; the frame counts below start from
    // it.
    const std::uint64_t s = runtime.FrameCount();
    ASSERT_TRUE(Dashing()) << c.what;
    // Straight behind it now: a charge that homed would turn back, and no new one starts.
    player.Object().GetTransform().SetPosition(start - rt::Vec3(along.x, 0, along.y) * 12.0f);

    // 0.52 s of charging is 32 frames' moves at 6 units per second, along the first direction.
    for (int i = 1; i < 32; ++i) {
      Frames(1);
      ASSERT_TRUE(Dashing()) << c.what << " frame " << i;
      ASSERT_TRUE(dasher.charge->ActiveSelf()) << c.what << " frame " << i;
      rt::Vec2 moved = Planar(At() - start);
      // One move is 6 / 60 = 0.1 units, and after frame i there have been i + 1 of them, so 0.2 at
      // i = 1 and 3.2 at the end.
      ASSERT_NEAR(glm::length(moved), 6 * kDt * (i + 1), 2e-3f) << c.what << " frame " << i;
      // The cross product of the movement and the first direction, which is the sideways distance
      // from the line and stays zero on it.
      ASSERT_NEAR(moved.x * along.y - moved.y * along.x, 0, 2e-3f) << c.what << " frame " << i;
    }
    EXPECT_NEAR(At().y, start.y, 1e-3f) << c.what;
    // Frame s + 32 ends the charge: 0.52 s is 31.2 frames, rounded up to 32 moves in frames s to s
    // + 31.
    Frames(1);
    EXPECT_FALSE(Dashing()) << c.what;
    EXPECT_FALSE(dasher.charge->ActiveSelf()) << c.what;
    EXPECT_EQ(dasher.chargeLog->switches,
              (std::vector<SwitchLog::Switch>{{s, true, true}, {s + 32, false, true}}))
        << c.what;
    const rt::Vec3 stop = At();
    EXPECT_NEAR(glm::length(Planar(stop - start)), 6 * kDt * 32, 2e-3f) << c.what;

    // 0.91 s of standing still.
    for (int i = 0; i < 55; ++i) {
      ASSERT_TRUE(dasher.ai->dashAction.Running()) << c.what << " recovery frame " << i;
      ASSERT_LT(glm::length(Planar(At() - stop)), 1e-5f) << c.what << " recovery frame " << i;
      Frames(1);
    }
    // The 55 recovery frames have passed and no new charge has started, since the player now
    // stands behind the dasher.
    EXPECT_FALSE(dasher.ai->dashAction.Running()) << c.what;
    EXPECT_TRUE(hits.empty()) << c.what;
  }
}

// Shows that the state decides what starts next but does not cut short a charge that is already
// running.
TEST_F(DasherCharge, LeavingTheVolumesMidChargeLetsItAndItsRecoveryRunOutThenItWanders) {
  Ring(start, 4.5f);
  MakeDasherHere();
  Player(start + rt::Vec3(0, 0, 4));
  Raise(dasher.near, true);
  Frames(1);
  const std::uint64_t s = runtime.FrameCount();
  ASSERT_TRUE(Dashing());
  Frames(4);
  // Near is left before sight. Leaving near starts a new check, and leaving sight then stops it;
  // the other way round a check would stay running.
  Raise(dasher.near, false);
  Raise(dasher.sight, false);
  ASSERT_EQ(dasher.ai->ai, State::Default);
  ASSERT_FALSE(dasher.ai->checkStateRoutine.Running());
  rt::Debug::Clear();

  // The charge strikes the player or runs its 32 frames, then the 55 frames of recovery follow;
  // meanwhile nothing new starts, though the state asks for a wander.
  std::optional<std::uint64_t> end;
  // The longest case is 32 frames of charge and 55 of recovery; the bound keeps a routine that
  // never ends from hanging the test.
  while (!end && runtime.FrameCount() < s + 32 + 56) {
    Frames(1);
    ASSERT_TRUE(DestinationMarks(kCyan).empty()) << "frame " << runtime.FrameCount() - s;
    ASSERT_FALSE(dasher.ai->walkAction.Running()) << "frame " << runtime.FrameCount() - s;
    if (!dasher.ai->dashAction.Running()) end = runtime.FrameCount();
  }
  ASSERT_TRUE(end);
  // Only five moves, about 0.5 units, were made before the volumes were left, so reaching 2 means
  // that the charge continued.
  EXPECT_GE(Moved(), 2.0f) << "the charge went on";
  ASSERT_EQ(dasher.chargeLog->switches.size(), 2u);
  const std::uint64_t chargeEnd = dasher.chargeLog->switches[1].frame;
  EXPECT_EQ(*end, chargeEnd + 55);

  Frames(1);
  EXPECT_EQ(DestinationMarks(kCyan).size(), 1u) << "a wander run";
  // No check runs any more: the player in view is neither chased nor charged at.
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    ASSERT_EQ(dasher.ai->ai, State::Default) << i;
    ASSERT_FALSE(Dashing()) << i;
  }
  EXPECT_EQ(dasher.chargeLog->switches.size(), 2u);
}

TEST_F(DasherWalks, AWanderToTheOwnCellEndsAtOnceAndTheNextFrameDrawsAgain) {
  // Closed in on all sides, each draw gives the dasher's own cell, so the walk has arrived as soon
  // as it starts.
  auto pocket = Pocket(start);
  Wall(start + rt::Vec3(4.5f, 0, 0));  // room for runs to the right once the pocket opens
  MakeDasherHere();
  for (int i = 0; i < 10; ++i) {
    rt::Debug::Clear();
    Frames(1);
    auto marks = DestinationMarks(kCyan);
    // One mark in each frame means that the previous walk had ended and a new destination was
    // drawn.
    ASSERT_EQ(marks.size(), 1u) << "frame " << i;
    ASSERT_LT(glm::length(Planar(marks[0].place - start)), 1e-5f) << "frame " << i;
  }
  EXPECT_LT(Moved(), 1e-4f);

  // Opens the side towards positive x, where the wall placed above gives the runs an end.
  runtime.Destroy(*pocket[2]);
  float farthest = 0;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    farthest = std::max(farthest, At().x - start.x);
  }
  EXPECT_GT(farthest, 0.9f);
  EXPECT_NEAR(At().z, start.z, 1e-3f);
}

TEST_F(DasherWalks, AWalkThatCannotArriveEndsAfterFiveSeconds) {
  // Glass all round stops the dasher but not its rays; the walls beyond leave one cell of room each way.
  for (rt::Vec3 d : kAxes) {
    // The rays pass through the glass, so a destination one cell away is picked although the body
    // cannot get there. Only the time limit can then end the walk.
    MakeBlock(runtime, "Glass", start + d, kGlassLayer);
    Wall(start + d * 3.0f);
  }
  MakeDasherHere();
  // Keyed by the time of drawing. The same mark is found again in later frames, and emplace
  // ignores a key that is already there, so each destination counts once.
  std::map<double, rt::Vec3> marks;
  // Sixteen seconds hold the walks starting near 0, 5, 10 and 15 s, of which at least three are
  // required.
  for (int i = 0; i < 16 * 60; ++i) {
    Frames(1);
    for (const Mark& m : DestinationMarks(kCyan)) marks.emplace(m.drawn, m.place);
  }
  ASSERT_GE(marks.size(), 3u);
  double previous = -1;
  for (const auto& [drawn, place] : marks) {
    EXPECT_NEAR(glm::length(Planar(place - start)), 1, 1e-4f) << drawn;
    if (previous >= 0) {
      EXPECT_GE(drawn - previous, 5.0 - 1e-6) << drawn;
      // Allows two frames beyond the five seconds for the walk to end and the next one to be
      // started.
      EXPECT_LE(drawn - previous, 5.0 + 2 * kDt + 1e-6) << drawn;
    }
    previous = drawn;
  }
  EXPECT_LT(Moved(), 0.5f);
}

// With the player straight above, the direction along the floor has no length, so this covers
// following a target without any step to take.
TEST_F(DasherWalks, APlayerRightAboveIsFollowedWithoutAStepInRunsOfFiveSeconds) {
  MakeDasherHere();
  Player(start + rt::Vec3(0, 1.5f, 0));
  dasher.ai->ai = State::PlayerInSight;
  Frames(1);
  rt::RoutineHandle walk = dasher.ai->walkAction;
  ASSERT_TRUE(walk.Running());
  int frames = 0;
  // The limit of 400 stops the loop if the walk never ends; five seconds are 300 frames, and one
  // more is accepted below.
  while (walk.Running() && frames < 400) {
    Frames(1);
    ++frames;
    ASSERT_LT(Moved(), 1e-4f) << frames;
  }
  EXPECT_GE(frames, 300);
  EXPECT_LE(frames, 301);
  Frames(1);
  EXPECT_TRUE(dasher.ai->walkAction.Running()) << "a new walk after the player";
}

TEST_F(DasherWalks, ThroughItsVolumesTheDasherWalksAfterThePlayerInViewThenChargesAndStrikes) {
  MakeDasherHere(Volumes::Live);
  // At 3.8 the player lies between the near range of 3 and the sight range of 5.5, so the dasher
  // has to walk before it can charge.
  Health& player = Player(start + rt::Vec3(0, 0, 3.8f));  // in sight, not yet near
  // Creating the player triggers nothing by itself; the sight volume reports it during the next
  // frame.
  EXPECT_EQ(dasher.ai->ai, State::Default);
  Frames(1);
  EXPECT_EQ(dasher.ai->ai, State::PlayerInSight);
  EXPECT_TRUE(dasher.ai->walkAction.Running());
  bool dashState = false;
  // Ends at the first hit or after two seconds. The flag remembers the charging state if it shows
  // up in any frame on the way, whatever the state is when the loop ends.
  for (int i = 0; i < 120 && hits.empty(); ++i) {
    Frames(1);
    dashState = dashState || dasher.ai->ai == State::PlayerInDash;
  }
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(dashState);
  // One switch on and one off: the effect has already ended in the frame of the hit.
  EXPECT_EQ(dasher.chargeLog->switches.size(), 2u) << "a charge struck";
  EXPECT_EQ(player.HP(), 980);
}

}  // namespace
}  // namespace gridblast::testing

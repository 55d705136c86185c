/*
 * Drives a single frog frame by frame through its states, jumps and attacks. Each test loads a
 * level, builds the frog with MakeFrog and then sets its state directly or raises the relays of
 * its volumes, which by default report nothing themselves. RecordHop follows a jump through the
 * animator's "Jumping" flag, while `hits` and the velocity log show what an attack did to the
 * player. Expected positions and counts rest on the fixed frame step and on the statistics set in
 * the fixture's constructor, and the seeded random numbers keep runs repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "game/arena/TravelatorAffection.h"
#include "game/enemies/FrogAI.h"
#include "game/enemies/FrogSettings.h"
#include "runtime/content/Template.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/Random.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Animator.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace gridblast::testing {
namespace {

using State = FrogAI::AIState;

constexpr float kFrogSight = 3.5f;
constexpr float kFrogNear = 1.2f;
// The attacker's damage before any statistics apply; it differs from the 15 and 20 of the
// settings, so a frog without a record can be told apart.
constexpr int kDataDamage = 9;

// The pointers don't own anything: the components belong to the frog's object, so they are good
// only while it and the component exist.
struct FrogParts : EnemyBody {
  FrogAI* ai = nullptr;
  rt::Animator* animator = nullptr;
  TravelatorAffection* affection = nullptr;
};

// A jump as it went: the position after each of its steps (the first taken on the frame it was set up),
// until "Jumping" went off again.
struct Hop {
  // Entry i is the position after i + 1 steps, so steps[29] is the frog half a second into its
  // jump.
  std::vector<rt::Vec3> steps;
  std::uint64_t landedOn = 0;           // the frame of the landing, 0 when it never came
  bool carriedMeanwhile = false;        // the travelator carrier was on during some step
  std::vector<rt::Vec3> landingsAfter;  // the landing effects once it landed
};

// The frog's statistics: turns at 240° per second (4° a frame), jumps with factor 2, damage 15, 40 hit
// points; the second level adds to every field.
class FrogFixture : public EnemyFixture {
 protected:
  FrogFixture() {
    settings._defaultSetting = {15, 240, 2, 40};
    // Two additions for a list of four levels: Level2 comes to damage 20, 300° per second, factor
    // 2.5 and 50 hit points, while Level4 has no record.
    settings._perLevelSettingsAddition = {{0, 0, 0, 0}, {5, 60, 0.5f, 10}};
  }
  void SetUp() override {
    // Seeded before anything is made, so that the random jumps come out the same in each run of a
    // test.
    rt::Random::Seed(7);
    FirstLevel();
  }
  // Tests with a table call this for each row, so a row doesn't start among the previous one's
  // walls, player and frog.
  void FirstLevel() { Level("Level1", {&levels, &settings}); }

  FrogParts MakeFrog(rt::Vec3 position, Volumes volumes = Volumes::Quiet) {
    FrogParts f;
    // Fills just the inherited part; the frog's own pointers follow below. The last argument
    // leaves out the walking parts, so there is no mover on the frog.
    static_cast<EnemyBody&>(f) =
        MakeEnemyBody(runtime, "Frog", position, kFrogSight, kFrogNear, kDataDamage, false);
    // Has to come before Awaken, so that the volumes have no layer to report from the start.
    if (volumes == Volumes::Quiet) Silence(f);
    rt::SceneObject& o = *f.object;
    auto animator = std::make_unique<rt::Animator>();
    f.animator = animator.get();
    o.AttachComponent(std::move(animator));
    auto ai = std::make_unique<FrogAI>();
    // The relays, the layers and the effect are set before the frog awakes, so it finds them in
    // place when it starts up.
    ai->SightTrigger = f.sight->SelfAs<TriggerHandler>();
    ai->NearTrigger = f.near->SelfAs<TriggerHandler>();
    ai->nonJumpable = rt::LayerSet::Of(kWallLayer);
    ai->JumpVfx = &landing;
    f.ai = ai.get();
    o.AttachComponent(std::move(ai));
    runtime.Awaken(o);
    // Fetched after Awaken because the test doesn't add this component: the frog brings it along
    // itself.
    f.affection = o.GetComponent<TravelatorAffection>();
    return f;
  }

  // The player with a character motion but no mover: it stays where it is, and `log` notes what each
  // frame asked of it.
  VelocityLog& PushablePlayer(rt::Vec3 position) {
    rt::SceneObject& o = Player(position).Object();
    auto& log = o.AddComponent<VelocityLog>();
    o.AddComponent<SmartCharacterController>();
    return log;
  }

  static rt::Vec3 At(const FrogParts& f) { return f.object->GetTransform().Position(); }
  static bool Jumping(const FrogParts& f) { return f.animator->GetBool("Jumping"); }

  // Effects are recognised by the name their template gives them, and the list grows with every
  // landing whose effect is still in the scene.
  std::vector<rt::Vec3> Landings() const {
    std::vector<rt::Vec3> out;
    for (rt::SceneObject* o : runtime.Objects())
      if (o->Name() == "Landing") out.push_back(o->GetTransform().Position());
    return out;
  }

  // Runs frames until the frog has started a jump, then records it to its landing.
  Hop RecordHop(const FrogParts& f, int limit = 600) {
    // Both loops draw on the one `limit`, which therefore covers the turn before the jump as well
    // as the flight.
    Hop h;
    while (!Jumping(f) && limit-- > 0) Frames(1);
    while (Jumping(f) && limit-- > 0) {
      // The position is read before the next frame runs: the frame that switched "Jumping" on has
      // already taken the first step. The frame that switches it off adds no entry.
      h.steps.push_back(At(f));
      if (f.affection->Enabled()) h.carriedMeanwhile = true;
      Frames(1);
    }
    // A frog still in the air when the limit runs out leaves landedOn at 0, which the tests assert
    // against.
    if (!Jumping(f)) h.landedOn = runtime.FrameCount();
    h.landingsAfter = Landings();
    return h;
  }

  static void ExpectNear(rt::Vec3 got, rt::Vec3 want, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
  }
  // Distance on the floor plane; leaving the height out lets the hop onto a higher point be judged
  // by its sideways approach.
  static float Planar(rt::Vec3 a, rt::Vec3 b) { return glm::length(rt::Vec2(a.x - b.x, a.z - b.z)); }

  const rt::Vec3 start{0.5f, 0, 0.5f};
  FrogSettings settings;
  rt::Template landing{rt::Json::parse(R"({"name": "Landing"})"), "test landing", "Landing"};
};

using FrogSetup = FrogFixture;
using FrogStates = FrogFixture;
using FrogJump = FrogFixture;
using FrogAttack = FrogFixture;

// Level2 adds to every field, as in 240 + 60 = 300° per second, while Level4 shows the values a
// frog has when nothing is applied. The carrier is counted on all three, so it is there even
// without a record.
TEST_F(FrogSetup, ApplyParametersCopiesTheLevelsStatisticsAndAddsOneTravelatorCarrier) {
  struct Case {
    const char* scene;
    int damage;
    float rotationSpeed, jumpSpeed;
    int maxHp;
  } const cases[] = {
      {"Level1", 15, 240, 2, 40},
      {"Level2", 20, 300, 2.5f, 50},
      {"Level4", kDataDamage, 0, 0, 0},  // no record: nothing is changed
  };
  for (const Case& c : cases) {
    Level(c.scene, {&levels, &settings});
    FrogParts f = MakeFrog(start);
    EXPECT_EQ(f.attacker->damage, c.damage) << c.scene;
    EXPECT_FLOAT_EQ(f.ai->_rotationSpeed, c.rotationSpeed) << c.scene;
    EXPECT_FLOAT_EQ(f.ai->_jumpSpeed, c.jumpSpeed) << c.scene;
    EXPECT_EQ(f.health->MaxHp(), c.maxHp) << c.scene;
    EXPECT_EQ(f.ai->ai, State::Default) << c.scene;
    EXPECT_EQ(f.object->GetComponents<TravelatorAffection>().size(), 1u) << c.scene;
    EXPECT_EQ(f.ai->_affection.Get(), f.affection) << c.scene;
  }
}

// Take the reach less one, rounded to n with halves going to the even number: the runs seen are 1
// to n - 1. A reach of 4.5 gives n = 4 and runs of 1 to 3; 6.5 gives 6 and 1 to 5; 2.5 gives 2 and
// just 1. At 1.5, n is 0 and still one cell is run, whereas walls 1 unit out or nearer, or none at
// all, keep the frog in place.
TEST_F(FrogSetup, ARandomJumpRunsWholeCellsAlongOneAxisAtLeastOneCellShortOfTheFirstObstacle) {
  enum class Extra { None, GlassPocket, TriggerPocket };
  struct Case {
    const char* what;
    std::optional<float> reach;  // the faces of the walls all round, from the cell centre
    std::set<int> cells;         // the run lengths seen over many draws
    Extra extra = Extra::None;
  } const cases[] = {
      {"walls 4.5 out", 4.5f, {1, 2, 3}},
      {"walls 5.5 out: 4.5 rounds to the even 4", 5.5f, {1, 2, 3}},
      {"walls 6.5 out: 5.5 rounds to the even 6", 6.5f, {1, 2, 3, 4, 5}},
      {"walls 3.5 out", 3.5f, {1}},
      {"walls 2.5 out", 2.5f, {1}},
      {"walls 1.5 out: n is 0", 1.5f, {1}},
      {"walls 1 out", 1.0f, {0}},
      {"walls half a unit out", 0.5f, {0}},
      {"nothing on the layers", std::nullopt, {0}},
      {"glass in the next cells is jumped over", 4.5f, {1, 2, 3}, Extra::GlassPocket},
      {"trigger volumes on the wall layer do not count", 4.5f, {1, 2, 3}, Extra::TriggerPocket},
  };
  // Off the cell centre: the ray starts at the centre, the answer from the own position.
  const rt::Vec3 own{0.7f, 0, 0.3f};
  // Half a unit up, the middle height of the walls and blocks placed around it.
  const rt::Vec3 c{0.5f, 0.5f, 0.5f};
  for (const Case& k : cases) {
    FirstLevel();
    FrogParts f = MakeFrog(own);
    if (k.reach) Ring(c, *k.reach);
    for (rt::Vec3 d : kAxes) {
      // Glass isn't among the frog's nonJumpable layers, which hold the wall layer alone, so the
      // runs match those of the plain 4.5 row.
      if (k.extra == Extra::GlassPocket) MakeBlock(runtime, "Glass", c + d, kGlassLayer);
      if (k.extra == Extra::TriggerPocket) {
        rt::SceneObject& o = runtime.CreateObject("Trigger");
        o.SetLayer(kWallLayer);
        o.GetTransform().SetPosition(c + d);
        // Built by hand because MakeBlock adds a solid collider; isTrigger is set before the
        // object awakes.
        auto volume = std::make_unique<rt::BoxCollider>();
        volume->isTrigger = true;
        o.AttachComponent(std::move(volume));
        runtime.Awaken(o);
      }
    }
    std::set<int> cells;
    std::set<int> axes;
    // Enough draws for every length and direction to turn up: the sets must match exactly, so a
    // length that was merely not drawn would fail the row. No frame runs in between, so the frog
    // stays at `own`.
    for (int draw = 0; draw < 200; ++draw) {
      rt::Vec3 moved = f.ai->FindRandomPlace() - own;
      ASSERT_EQ(moved.y, 0.0f) << k.what;
      // Stays -1 for a run of no length. A real run is at least one cell, so its dot product
      // passes 0.5 for its own direction, while the opposite one gives a negative value and the
      // sideways ones about 0.
      int axis = -1;
      for (int i = 0; i < 4; ++i)
        if (glm::dot(moved, kAxes[i]) > 0.5f) axis = i;
      float along = axis < 0 ? 0.0f : glm::dot(moved, kAxes[axis]);
      // What remains after taking the run along its axis away must vanish, which rules out
      // diagonal runs; without an axis, the whole move must be zero.
      ASSERT_LT(glm::length(moved - along * (axis < 0 ? rt::Vec3(0) : kAxes[axis])), 1e-5f) << k.what;
      ASSERT_NEAR(along, std::round(along), 1e-5f) << k.what;
      cells.insert(static_cast<int>(std::round(along)));
      if (axis >= 0) axes.insert(axis);
    }
    EXPECT_EQ(cells, k.cells) << k.what;
    // A frog that stays put has no direction to count; otherwise all four must have been drawn.
    if (k.cells != std::set<int>{0}) {
      EXPECT_EQ(axes.size(), 4u) << k.what;
    }
  }
}

// The last event decides, with no memory of which volumes still hold the player: leaving near
// gives PlayerInSight even from Default, and leaving sight gives Default even from near. That is
// why the two orders of leaving both end differently.
TEST_F(FrogStates, EachVolumeEventSetsTheStateAsItsRowSays) {
  // The order matters: the loop below takes everything up to NearOut as an event of the near
  // volume and the rest as one of the sight volume.
  enum Event { NearIn, NearOut, SightIn, SightOut };
  struct Case {
    const char* what;
    State from;
    std::vector<Event> events;
    State to;
  } const cases[] = {
      {"near entered", State::Default, {NearIn}, State::PlayerInSightAndNear},
      {"near entered while in sight", State::PlayerInSight, {NearIn}, State::PlayerInSightAndNear},
      {"near left", State::PlayerInSightAndNear, {NearOut}, State::PlayerInSight},
      {"near left without being in it", State::Default, {NearOut}, State::PlayerInSight},
      {"sight entered", State::Default, {SightIn}, State::PlayerInSight},
      {"sight entered while near", State::PlayerInSightAndNear, {SightIn}, State::PlayerInSightAndNear},
      {"sight left", State::PlayerInSight, {SightOut}, State::Default},
      {"sight left while near", State::PlayerInSightAndNear, {SightOut}, State::Default},
      {"both left, the near exit last",
       State::PlayerInSightAndNear,
       {SightOut, NearOut},
       State::PlayerInSight},
      {"both left, the sight exit last", State::PlayerInSightAndNear, {NearOut, SightOut}, State::Default},
  };
  FrogParts f = MakeFrog(start);
  Player(start + rt::Vec3(0, 0, 2));
  for (const Case& c : cases) {
    // Setting the state by hand lets one frog serve all rows; no frame runs, so no action starts
    // in between.
    f.ai->ai = c.from;
    for (Event e : c.events) Raise(e <= NearOut ? f.near : f.sight, e == NearIn || e == SightIn);
    EXPECT_EQ(f.ai->ai, c.to) << c.what;
  }
}

TEST_F(FrogStates, BeingInsideTheSightVolumeIsEnoughEvenBehindAWall) {
  FrogParts f = MakeFrog(start, Volumes::Live);
  Wall(start + rt::Vec3(0, 0.5f, 1));
  // About 2.55 units away: inside the sight radius of 3.5 and well outside the near radius of 1.2,
  // with the wall standing between.
  Player(start + rt::Vec3(0, 0.5f, 2.5f));
  Frames(1);
  EXPECT_EQ(f.ai->ai, State::PlayerInSight);
}

TEST_F(FrogStates, TheFrameStepStartsWhatTheStateAsksWhenNothingRuns) {
  struct Case {
    const char* what;
    State ai;
    bool player;
    bool strikes;
    bool acts;  // an action runs after the first frame
  } const cases[] = {
      {"near: an attack", State::PlayerInSightAndNear, true, true, true},
      {"in sight: a turn towards the player", State::PlayerInSight, true, false, true},
      {"default: a random jump", State::Default, true, false, true},
      {"near without a player: nothing", State::PlayerInSightAndNear, false, false, false},
      {"in sight without a player: nothing", State::PlayerInSight, false, false, false},
      {"default without a player: a random jump all the same", State::Default, false, false, true},
  };
  for (const Case& c : cases) {
    FirstLevel();
    // `hits` belongs to the fixture and would carry strikes over from the row before.
    hits.clear();
    // Without walls the random place would be the frog's own cell, and that jump ends within the
    // frame, leaving no action running to be seen.
    Ring(start + rt::Vec3(0, 0.5f, 0), 4.5f);  // room for a random run
    FrogParts f = MakeFrog(start);
    if (c.player) Player(start + rt::Vec3(0.6f, 0, 0));
    f.ai->ai = c.ai;
    Frames(1);
    EXPECT_EQ(hits.size(), c.strikes ? 1u : 0u) << c.what;
    EXPECT_EQ(f.ai->currentAction.Running(), c.acts) << c.what;
    if (!c.acts) {
      EXPECT_EQ(At(f), start) << c.what;
      // The parameter doesn't even exist, so no jump was begun and ended within the frame either.
      EXPECT_FALSE(f.animator->HasParameter("Jumping")) << c.what;
    }
  }
}

TEST_F(FrogStates, ThePlayersDeathRemovesBothRelaysAndTheFrogKeepsItsLastState) {
  FrogParts f = MakeFrog(start);
  // The objects are noted now because f.sight and f.near point to the relays, which are gone after
  // the death.
  rt::SceneObject* sightVolume = &f.sight->Object();
  rt::SceneObject* nearVolume = &f.near->Object();
  Health& player = Player(start + rt::Vec3(0, 0, 3));
  Raise(f.sight, true);
  Frames(1);  // the frog's first frame: it listens for the death now
  Kill(player);
  Frames(1);
  EXPECT_EQ(f.ai->SightTrigger.Get(), nullptr);
  EXPECT_EQ(f.ai->NearTrigger.Get(), nullptr);
  EXPECT_EQ(sightVolume->GetComponent<TriggerHandler>(), nullptr);
  EXPECT_EQ(nearVolume->GetComponent<TriggerHandler>(), nullptr);
  EXPECT_NE(sightVolume->GetComponent<rt::SphereCollider>(), nullptr) << "the volumes stay";
  EXPECT_NE(nearVolume->GetComponent<rt::SphereCollider>(), nullptr);
  EXPECT_EQ(f.ai->ai, State::PlayerInSight);

  // Still after the player, onto its cell.
  Hop hop = RecordHop(f);
  ASSERT_NE(hop.landedOn, 0u);
  ExpectNear(At(f), {0.5f, 0, 3.5f}, "landed on the player's cell");
  EXPECT_EQ(f.ai->ai, State::PlayerInSight);
}

// The speed is the jump factor times the square root of the distance: 2 × √4 = 4 units per second,
// so 4 units take 1 second, or 60 steps. The player stands straight ahead, so the flight runs
// along z alone.
TEST_F(FrogJump, AFourUnitHopAtJumpSpeedTwoMovesAtFourUnitsASecondForOneSecondPeakingAtTwo) {
  FrogParts f = MakeFrog(start);
  const rt::Vec3 target{0.5f, 0, 4.5f};
  Player(target);
  f.ai->ai = State::PlayerInSight;
  const int limit = 600;
  Hop hop = RecordHop(f, limit);

  ASSERT_EQ(hop.steps.size(), 60u) << "the destination is reached on the step at 1 s";
  for (std::size_t i = 0; i < 59; ++i)
    ASSERT_NEAR(hop.steps[i].z - start.z, 4 * kDt * static_cast<float>(i + 1), 1e-4f) << "step " << i + 1;
  float top = 0;
  for (rt::Vec3 p : hop.steps) {
    EXPECT_FLOAT_EQ(p.x, start.x);
    top = std::max(top, p.y);
  }
  // After 30 of the 60 steps it is halfway, 2 units along at z = 2.5. The lower neighbours on both
  // sides make this step the peak.
  ExpectNear(hop.steps[29], {0.5f, 2, 2.5f}, "at 0.5 s: the top, level");
  EXPECT_NEAR(top, 2, 1e-4f);
  EXPECT_LT(hop.steps[28].y, 2);
  EXPECT_LT(hop.steps[30].y, 2);
  ExpectNear(hop.steps.back(), target, "at 1 s", 1e-5f);

  // It lands on the frame after it arrived, where it stands, with the carrier back on.
  ASSERT_NE(hop.landedOn, 0u);
  ExpectNear(At(f), target, "after the landing", 1e-5f);
  ASSERT_EQ(hop.landingsAfter.size(), 1u);
  // The effect appears 0.01 off the landing point on all three axes.
  ExpectNear(hop.landingsAfter[0], target + rt::Vec3(0.01f), "the landing effect", 1e-5f);
  // The carrier has to be off at each recorded step, so that a travelator can't shift the frog in
  // flight, and on again once it has landed.
  EXPECT_FALSE(hop.carriedMeanwhile);
  EXPECT_TRUE(f.affection->Enabled());
}

TEST_F(FrogJump, TheTopOfTheArcIsAWorldHeightWhateverTheStartHeight) {
  // Standing 1 up, a 4-unit hop still passes level through height 2, not 1 + 2.
  const rt::Vec3 raised{0.5f, 1, 0.5f};
  FrogParts f = MakeFrog(raised);
  Player({0.5f, 1, 4.5f});
  f.ai->ai = State::PlayerInSight;
  Hop hop = RecordHop(f);
  ASSERT_GE(hop.steps.size(), 30u);
  // Start and player are both 1 up, so a top measured from the start would be at 3.
  EXPECT_NEAR(hop.steps[29].y, 2, 1e-4f);
  EXPECT_GT(hop.steps[0].y, raised.y) << "it leaves upwards";
  ASSERT_NE(hop.landedOn, 0u);
  ExpectNear(At(f), {0.5f, 1, 4.5f}, "landed", 1e-5f);
}

TEST_F(FrogJump, AStateChangeInMidAirWaitsForTheLanding) {
  FrogParts f = MakeFrog(start);
  Player({0.5f, 0, 4.5f});
  f.ai->ai = State::PlayerInSight;
  while (!Jumping(f)) Frames(1);
  // Together with the step already taken, this is 21 of the jump's 60 steps, so the near event
  // falls in mid-air.
  Frames(20);
  Raise(f.near, true);
  Hop hop = RecordHop(f);
  ASSERT_NE(hop.landedOn, 0u);
  EXPECT_TRUE(hits.empty()) << "no strike before the landing";
  ExpectNear(At(f), {0.5f, 0, 4.5f}, "the jump went on to its end");
  Frames(1);
  // The state set in the air takes effect on the frame after the landing, when no action is
  // running any more.
  EXPECT_EQ(hits, (std::vector<std::uint64_t>{hop.landedOn + 1}));
}

TEST_F(FrogJump, AHopOntoAHigherPointSettlesItsHeightAtTAndCreepsInBeforeLanding) {
  FrogParts f = MakeFrog(start);
  const rt::Vec3 target{0.5f, 0.5f, 4.5f};
  Player(target);
  const float d = glm::distance(start, target);
  // The speed is the factor times √d, so this makes it 6 units per second whatever d is, and the
  // hop's nominal time d / 6, about 0.67 s or 40 frames.
  f.ai->_jumpSpeed = 6 / std::sqrt(d);  // speed × frame duration = 0.1
  f.ai->ai = State::PlayerInSight;
  const float total = d / 6;
  Hop hop = RecordHop(f);
  ASSERT_NE(hop.landedOn, 0u);

  int creeping = 0;
  for (std::size_t i = 0; i < hop.steps.size(); ++i) {
    const rt::Vec3 p = hop.steps[i];
    const float time = kDt * static_cast<float>(i + 1);
    // The small margin leaves out a step that falls on the end time itself, where rounding could
    // decide either way.
    if (time >= total + 1e-4f) {
      EXPECT_FLOAT_EQ(p.y, 0.5f) << "step " << i + 1;
    }
    if (i + 1 < hop.steps.size()) {
      // Every step but the last must be outside the landing distance of 0.00001, so the frog
      // neither lands early nor lingers once it is there.
      EXPECT_GE(glm::distance(p, target), 1e-5f) << "no landing before it is within reach, step " << i + 1;
      float r = Planar(p, target), next = Planar(hop.steps[i + 1], target);
      // Close in, each frame leaves 0.8 of the sideways distance, so 0.04 becomes 0.032. Below
      // 0.0001 rounding would spoil the ratio.
      if (r < 0.05f && r > 1e-4f) {
        EXPECT_NEAR(next / r, 0.8f, 0.01f) << "step " << i + 1;
        ++creeping;
      }
    }
  }
  EXPECT_LT(glm::distance(hop.steps.back(), target), 1e-5f);
  EXPECT_GT(creeping, 15);
  // The creeping costs over 30 frames on top of the nominal 40 or so.
  EXPECT_GT(hop.steps.size(), static_cast<std::size_t>(total / kDt) + 30);
  ASSERT_EQ(hop.landingsAfter.size(), 1u);
}

TEST_F(FrogJump, AJumpOfLengthZeroLandsOnTheFrameItStarts) {
  FrogParts f = MakeFrog(start);
  // The pocket's wall faces stand half a unit out, where the random place is the frog's own cell
  // centre, and it already stands there.
  Pocket(start + rt::Vec3(0, 0.5f, 0));  // no room in any direction: the own cell centre
  Frames(1);
  EXPECT_EQ(At(f), start);
  // "Jumping" is off again by the end of the frame; that the parameter exists at all is the trace
  // of the jump.
  EXPECT_TRUE(f.animator->HasParameter("Jumping")) << "set during the frame";
  EXPECT_FALSE(Jumping(f));
  EXPECT_TRUE(f.affection->Enabled());
  ASSERT_EQ(Landings().size(), 1u);
  ExpectNear(Landings()[0], start + rt::Vec3(0.01f), "the landing effect", 1e-6f);
  EXPECT_FALSE(f.ai->currentAction.Running()) << "an action that ended at once counts as none";
  Frames(1);
  EXPECT_EQ(Landings().size(), 2u) << "the next one on the next frame";
  EXPECT_EQ(At(f), start);
}

// The turn goes 4° a frame and stops once at most 7° are left. From 12° off, one step leaves 8°,
// so a second follows and it jumps at 8°, 4° short. A quarter turn needs 21 steps: 20 leave 10°,
// 21 leave 6°. From 170 to -170 it is 20° across the back, and 4 steps end at 186, which is -174.
TEST_F(FrogJump, TheTurnTakesItsFirstStepAlwaysAndEndsWithinSevenDegrees) {
  struct Case {
    const char* what;
    float yaw;                     // the frog's heading at the start
    std::optional<float> bearing;  // of the player; none: straight above
    int steps;                     // frames of turning before the jump
    float jumpYaw;                 // the heading it jumps with
  } const cases[] = {
      {"facing it within 7°: one step all the same", 0, 2, 1, 2},
      {"10° off: within 7° after one step", 0, 10, 1, 4},
      {"12° off: two steps", 0, 12, 2, 8},
      {"a quarter turn right", 0, 90, 21, 84},
      {"a quarter turn left", 0, -90, 21, -84},
      {"across the back, the short way round", 170, -170, 4, -174},
      {"straight above: no step", 37, std::nullopt, 0, 37},
  };
  for (const Case& c : cases) {
    FirstLevel();
    FrogParts f = MakeFrog(start);
    f.object->GetTransform().SetYaw(c.yaw);
    Player(start + (c.bearing ? Toward(*c.bearing, 3) : rt::Vec3(0, 3, 0)));
    f.ai->ai = State::PlayerInSight;
    int steps = 0;
    // Counts the frames that end without a jump, so the one that starts it isn't included; 100
    // bounds the wait for a frog that doesn't jump.
    for (Frames(1); !Jumping(f) && steps < 100; Frames(1)) ++steps;
    EXPECT_EQ(steps, c.steps) << c.what;
    // Compared as a wrapped difference, since 186° and -174° are the same heading.
    EXPECT_NEAR(rt::DeltaAngle(f.object->GetTransform().Yaw(), c.jumpYaw), 0, 1e-3f) << c.what;
    ExpectNear(f.object->GetTransform().Up(), {0, 1, 0}, c.what, 1e-5f);
  }
}

TEST_F(FrogJump, ARandomJumpTurnsOnceEvenWhenAlmostFacingItsWayAndLandsACellAlong) {
  Ring(start + rt::Vec3(0, 0.5f, 0), 2.5f);  // one cell of room every way
  // The direction this seed draws first.
  rt::Random::Seed(3);
  // Draws the direction the frog will draw, and the seed is then set again to rewind. Nothing may
  // take a random number between that and the frog's first draw, or the prediction no longer
  // holds.
  const rt::Vec3 way = kAxes[rt::Random::Range(0, 4)];
  rt::Random::Seed(3);
  // Yaw is counted from world forward towards world right, hence x before z: {1, 0, 0} gives 90°.
  const float bearing = glm::degrees(std::atan2(way.x, way.z));
  FrogParts f = MakeFrog(start);
  // Three degrees off is within the 7° that end a turn and less than one step of 4°, so the single
  // step taken anyway brings it exactly into line.
  f.object->GetTransform().SetYaw(bearing + 3);
  Hop hop = RecordHop(f);
  ASSERT_NE(hop.landedOn, 0u);
  EXPECT_NEAR(rt::DeltaAngle(f.object->GetTransform().Yaw(), bearing), 0, 1e-3f) << "one step, reaching it";
  ExpectNear(At(f), start + way, "a cell along", 1e-5f);
}

// Away from close range the push is 0.5 / distance²: 0.5 at 1 unit, 2 at half a unit, 0.125 at 2
// units, split 0.6 to 0.8 into 0.075 and 0.1. In the rows at 0.4 and about 0.42 units it is a flat
// 10 along the line to the player, height included.
TEST_F(FrogAttack, ThePushFallsOffWithTheSquareOfTheDistanceAndIsHardUpClose) {
  struct Case {
    const char* what;
    rt::Vec3 player;  // from the frog
    rt::Vec3 push;    // units per second
  } const cases[] = {
      {"1 unit ahead", {0, 0, 1}, {0, 0, 0.5f}},
      {"half a unit behind", {0, 0, -0.5f}, {0, 0, -2}},
      {"0.4 units to the right", {0.4f, 0, 0}, {10, 0, 0}},
      {"up close and higher: a vertical part", {-0.3f, 0.3f, 0}, {-7.0710678f, 7.0710678f, 0}},
      {"2 units out, beyond the strike", {1.2f, 0, 1.6f}, {0.075f, 0, 0.1f}},
  };
  for (const Case& c : cases) {
    FirstLevel();
    FrogParts f = MakeFrog(start);
    VelocityLog& log = PushablePlayer(start + c.player);
    f.ai->ai = State::PlayerInSightAndNear;
    // The player has no mover and stays put, so both frames must ask for the same push.
    Frames(2);
    ASSERT_EQ(log.requested.size(), 2u) << c.what;
    for (rt::Vec3 v : log.requested) ExpectNear(v, c.push, c.what);
  }
}

TEST_F(FrogAttack, AnAttackStrikesOnceAndPushesForThreeTenthsOfASecondThenTheNextBegins) {
  FrogParts f = MakeFrog(start);
  VelocityLog& log = PushablePlayer(start + rt::Vec3(0, 0, 1));
  Raise(f.near, true);
  // An attack takes 18 pushing frames and one more to end, so 45 frames hold the whole first
  // attack and the strike of the second.
  Frames(45);
  ASSERT_GE(hits.size(), 2u);
  std::size_t pushes = 0;
  while (pushes < log.requested.size() && log.requested[pushes] != rt::Vec3(0)) ++pushes;
  // Half a frame of tolerance allows no other count than 18.
  EXPECT_NEAR(static_cast<float>(pushes) * kDt, 0.3f, kDt / 2) << pushes << " frames";
  // The attack ends one frame after its last push; the next strikes and pushes on the frame after.
  EXPECT_EQ(hits[1], hits[0] + pushes + 1);
  EXPECT_EQ(log.requested[pushes], rt::Vec3(0));
  // The log has one entry a frame: a single frame without a push separates the two attacks.
  ExpectNear(log.requested[pushes + 1], {0, 0, 0.5f}, "the next attack");
  EXPECT_EQ(f.health->HP(), f.health->MaxHp()) << "the frog is not hurt by its own strike";
}

TEST_F(FrogAttack, SwitchingTheFrogOffForgetsItsActionButLeavesTheRoutineRunning) {
  FrogParts f = MakeFrog(start);
  VelocityLog& log = PushablePlayer(start + rt::Vec3(0, 0, 1));
  f.ai->ai = State::PlayerInSightAndNear;
  // Far short of the attack's 18 pushes, so its routine still has work left after the two frames
  // spent switched off.
  Frames(3);
  ASSERT_EQ(hits.size(), 1u);
  f.ai->SetEnabled(false);  // as a catapult flight does
  EXPECT_FALSE(f.ai->currentAction.Running());
  Frames(2);
  ExpectNear(log.requested.back(), {0, 0, 0.5f}, "the attack still pushes");
  EXPECT_EQ(hits.size(), 1u);

  f.ai->SetEnabled(true);
  Frames(1);
  // A fresh attack at once, not after the first one's 0.3 s; the two push together.
  EXPECT_EQ(hits.size(), 2u);
  // Each attack asks for 0.5 at 1 unit, and the character motion sums the two.
  ExpectNear(log.requested.back(), {0, 0, 1}, "two attacks pushing");
}

}  // namespace
}  // namespace gridblast::testing

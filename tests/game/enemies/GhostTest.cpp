/*
 * Drives a GhostAI through simulated frames and checks where it drifts, how it turns, when it hits
 * and how it answers its two trigger volumes. The fixture seeds the random generator, loads a
 * level with known statistics and builds a ghost; a test then sets the state directly or raises a
 * volume event, steps frames and reads position, yaw, the animator's "InputMagnitude" and the
 * frame numbers in `hits`. An event changes the state at once, but a new routine starts only in a
 * following frame, so the checks come in two stages: right after the event and one frame later.
 * Expected numbers follow from a frame of 1/60 s, at which 1.5 units per second is 0.025 per
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/enemies/GhostAI.h"
#include "game/enemies/GhostSettings.h"
#include "game/foundation/VectorExtensions.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/Random.h"
#include "runtime/render/Animator.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace gridblast::testing {
namespace {

using State = GhostAI::AIState;

constexpr float kGhostSight = 3.5f;
constexpr float kGhostNear = 0.75f;
// Differs from the 10 in the level record, so a test can tell whether the record replaced the
// damage the body was built with.
constexpr int kDataDamage = 15;
// Bounds of one cell: every drift goes to its centre.
rt::Vec4 OneCell(float x, float z) {
  // The order is low x, high x, low z, high z. With low equal to high the draw has one possible
  // result, which is then rounded to the centre of its cell: OneCell(-5, 0) leads to x -4.5, z
  // 0.5.
  return {x, x, z, z};
}

// The pointers do not own anything: the scene object owns the components, so they are valid only
// as long as it is.
struct GhostParts : EnemyBody {
  GhostAI* ai = nullptr;
  rt::Animator* animator = nullptr;
};

// The ghost's statistics: drifts at 1.5, closes in at 3, damage 10, pauses 0.5 s (a hit every 31
// frames), 40 hit points.
class GhostFixture : public EnemyFixture {
 protected:
  GhostFixture() {
    // The order is speed, near speed, damage, attack delay, hit points.
    settings._defaultSetting = {1.5f, 3.0f, 10, 0.5f, 40};
    // One addition of zeros, for the first level alone, so that level gets the default numbers
    // unchanged.
    settings._perLevelSettingsAddition = {{0, 0, 0, 0, 0}};
  }
  void SetUp() override {
    // A fixed seed makes the random destinations the same in every run.
    rt::Random::Seed(5);
    FirstLevel();
  }
  // The first level of the list, with the ghost's statistics; the second has no record.
  void FirstLevel() { Level("Level1", {&levels, &settings}); }
  void LevelWithoutRecord() { Level("Level2", {&levels, &settings}); }

  // Builds the common enemy body, adds the ghost's own collider, animator and AI, and wakes the
  // object last. With quiet volumes the tests raise the events by hand; with live ones the volumes
  // report the player themselves.
  GhostParts MakeGhost(rt::Vec3 position, rt::Vec4 bounds, Volumes volumes = Volumes::Quiet) {
    GhostParts g;
    // Assigns only the base part of `g`; the ghost's own pointers are filled in further down.
    static_cast<EnemyBody&>(g) =
        MakeEnemyBody(runtime, "Ghost", position, kGhostSight, kGhostNear, kDataDamage, false);
    if (volumes == Volumes::Quiet) Silence(g);
    rt::SceneObject& o = *g.object;
    auto body = std::make_unique<rt::SphereCollider>();
    body->isTrigger = true;
    body->radius = 0.38f;
    body->reportLayers = rt::LayerSet::None();
    o.AttachComponent(std::move(body));
    auto animator = std::make_unique<rt::Animator>();
    animator->rig = rt::Animator::Rig::Float;
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    g.animator = animator.get();
    o.AttachComponent(std::move(animator));
    auto ai = std::make_unique<GhostAI>();
    // The triggers and bounds are set before the object is woken, so the AI has them from its
    // first moment.
    ai->SightTrigger = g.sight->SelfAs<TriggerHandler>();
    ai->NearTrigger = g.near->SelfAs<TriggerHandler>();
    ai->mapBounds = bounds;
    g.ai = ai.get();
    o.AttachComponent(std::move(ai));
    // Comes after the last component is attached, so parts that look for each other on waking can
    // find them. The level's statistics are already in the AI when this returns, which is why
    // tests override a speed only afterwards.
    runtime.Awaken(o);
    return g;
  }
  void MakeGhostHere(rt::Vec4 bounds, Volumes volumes = Volumes::Quiet) {
    ghost = MakeGhost(start, bounds, volumes);
  }

  rt::Vec3 At() const { return ghost.object->GetTransform().Position(); }
  float Magnitude() const { return ghost.animator->GetFloat("InputMagnitude"); }

  // A ghost floating at the centre of its cell, above a player standing on the floor.
  const rt::Vec3 start{0.5f, 0.8f, 0.5f};
  GhostSettings settings;
  GhostParts ghost;
};

using GhostDrift = GhostFixture;
using GhostReactions = GhostFixture;

TEST_F(GhostDrift, ApplyParametersCopiesTheLevelsStatisticsAndWithoutOneThePauseIsOneSecond) {
  struct Case {
    bool record;
    float speed, nearSpeed, attackDelay;
    // Without a record the speeds are 0, the pause is 1 s and the damage stays at the 15 of the
    // body. Hit points are then 1 although the maximum is 0.
    int damage, maxHp, hp;
  } const cases[] = {{true, 1.5f, 3.0f, 0.5f, 10, 40, 40}, {false, 0, 0, 1, kDataDamage, 0, 1}};
  for (const Case& c : cases) {
    // The level has to be chosen before the ghost is made, because the statistics are copied while
    // it is being created.
    c.record ? FirstLevel() : LevelWithoutRecord();
    GhostParts g = MakeGhost(start, OneCell(0, 0));
    EXPECT_FLOAT_EQ(g.ai->_speed, c.speed) << c.record;
    EXPECT_FLOAT_EQ(g.ai->_nearSpeed, c.nearSpeed) << c.record;
    EXPECT_FLOAT_EQ(g.ai->_attackDelay, c.attackDelay) << c.record;
    EXPECT_EQ(g.attacker->damage, c.damage) << c.record;
    EXPECT_EQ(g.health->MaxHp(), c.maxHp) << c.record;
    EXPECT_EQ(g.health->HP(), c.hp) << c.record;
    EXPECT_EQ(g.ai->ai, State::Default) << c.record;
  }
}

TEST_F(GhostDrift, DestinationsAreCellCentresOfTheRectangleWithXDrawnFirst) {
  // The height is the centre of the own cell's; the drift itself keeps the own height.
  const rt::Vec3 own{0.2f, 1.3f, -0.7f};
  // The own height 1.3 lies in the cell from 1 to 2, whose centre is 1.5.
  const float y = 1.5f;
  GhostParts g = MakeGhost(own, {-4, 4, -3, 3});
  // Each starts beyond the opposite end of the range, so the first draw replaces it.
  float lowX = 10, highX = -10, lowZ = 10, highZ = -10;
  for (int draw = 0; draw < 2000; ++draw) {
    rt::Vec3 p = g.ai->FindRandomPlace();
    ASSERT_EQ(p.y, y);
    // A cell centre has a fractional part of one half; taking the floor first makes this hold for
    // negative numbers too, as -3.5 - (-4) = 0.5.
    ASSERT_TRUE(Near(p.x - std::floor(p.x), 0.5f) && Near(p.z - std::floor(p.z), 0.5f)) << p.x << ", " << p.z;
    lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
    lowZ = std::min(lowZ, p.z), highZ = std::max(highZ, p.z);
  }
  EXPECT_GE(lowX, -3.5f);
  // One cell beyond the rectangle is allowed, since a draw of exactly 4 rounds to 4.5. Draws below
  // 4 give 3.5 at most, which is why the later check asks only for 3.5 or more.
  EXPECT_LE(highX, 4.5f);
  EXPECT_GE(lowZ, -2.5f);
  EXPECT_LE(highZ, 3.5f);
  EXPECT_EQ(lowX, -3.5f);  // the whole rectangle is used
  EXPECT_GE(highX, 3.5f);
  EXPECT_EQ(lowZ, -2.5f);
  EXPECT_GE(highZ, 2.5f);

  int swapped = 0;  // draws that the other order would have put elsewhere
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    // Repeats the two draws by hand, x and then z, and seeds again so that FindRandomPlace starts
    // from the same point of the sequence.
    rt::Random::Seed(seed);
    float x = rt::Random::Range(-4.0f, 4.0f);
    float z = rt::Random::Range(-3.0f, 3.0f);
    rt::Random::Seed(seed);
    rt::Vec3 p = g.ai->FindRandomPlace();
    EXPECT_EQ(p, VectorExtensions::GridRound({x, own.y, z})) << seed;
    swapped += p != VectorExtensions::GridRound({z, own.y, x});
  }
  // A seed whose two draws land in the same cell cannot tell the orders apart, so only more than
  // half of the 20 seeds must.
  EXPECT_GT(swapped, 10);

  // The edges of the rectangle: a whole number belongs to the cell above it.
  struct Edge {
    rt::Vec4 bounds;
    rt::Vec3 place;
  } const edges[] = {
      {{4, 4, -3, -3}, {4.5f, y, -2.5f}},
      {{-4, -4, 3, 3}, {-3.5f, y, 3.5f}},
      {{2.3f, 2.3f, -0.2f, -0.2f}, {2.5f, y, -0.5f}},
  };
  for (const Edge& e : edges) {
    // The bounds are read at every call, so changing them on a living ghost takes effect with the
    // next draw.
    g.ai->mapBounds = e.bounds;
    EXPECT_EQ(g.ai->FindRandomPlace(), e.place) << e.bounds.x << ", " << e.bounds.z;
  }
}

TEST_F(GhostDrift, ADriftGoesStraightAndLevelThroughAWallAndEndsOnItsCell) {
  const rt::Vec3 from{-1.5f, 0.8f, 0.5f};
  const rt::Vec3 target{2.5f, 0.8f, 0.5f};  // inside a wall, not at the cell's centre height
  Wall({0.5f, 0.5f, 0.5f});
  Wall({2.5f, 0.5f, 0.5f});
  // The chosen place has the height 0.5 of the cell's centre, while the ghost is expected to
  // arrive at its own 0.8.
  ghost = MakeGhost(from, OneCell(2, 0));
  rt::Vec3 previous = from;
  int frames = 0;
  // Positions closer than 0.00001 count as equal.
  while (glm::distance(At(), target) >= 1e-5f && frames < 400) {
    Frames(1);
    ++frames;
    ASSERT_EQ(At().y, from.y) << frames;
    ASSERT_EQ(At().z, from.z) << frames;
    // A full step is 0.025; the last one is cut to the distance left, so the ghost never
    // overshoots.
    ASSERT_NEAR(At().x - previous.x, std::min(1.5f * kDt, target.x - previous.x), 1e-5f) << frames;
    EXPECT_FLOAT_EQ(Magnitude(), 1) << frames;
    previous = At();
  }
  EXPECT_EQ(frames, 160);  // 4 units at 1.5 per second
  Frames(30);              // and it stays there, drawing the same cell again and again
  // An exact comparison: further drifts to the cell it already occupies must not shift it even by
  // a rounding error.
  EXPECT_EQ(At(), previous);
}

// Half a turn per second is 3 degrees per frame, so 15 frames give 45. From 170 towards about
// -174.29 the shorter way is 15.71 degrees across 180: five frames reach 185, which is -175, and
// ten stop at the target instead of turning the full 30. The cell at (1, 28) lies 2.05 degrees
// off, less than one frame's turn.
TEST_F(GhostDrift, TheHeadingTurnsTheShorterWayAtMostHalfATurnPerSecond) {
  struct Case {
    float yaw;      // to begin with
    rt::Vec2 cell;  // the destination cell's centre, from the ghost (x, z)
    int frames;
    float expected;  // the heading afterwards
  } const cases[] = {
      {0, {10, 0}, 15, 45},      {0, {10, 0}, 30, 90},
      {0, {10, 0}, 90, 90},      {0, {-10, 0}, 15, -45},
      {90, {0, 10}, 10, 60},     {0, {1, 28}, 1, 2.0454643f},
      {170, {-1, -10}, 5, -175}, {170, {-1, -10}, 10, -174.28941f},  // across the back, not the front
      {-90, {10, 0}, 60, 90},
  };
  for (const Case& c : cases) {
    FirstLevel();
    ghost = MakeGhost(start, OneCell(start.x + c.cell.x, start.z + c.cell.y));
    // Set after creation, which would otherwise overwrite it with the level's 1.5.
    ghost.ai->_speed = 0;  // turning on the spot, so the heading to the cell stays the same
    ghost.object->GetTransform().SetYaw(c.yaw);
    Frames(c.frames);
    const std::string what = std::to_string(c.yaw) + " towards " + std::to_string(c.cell.x) + ", " +
                             std::to_string(c.cell.y) + " after " + std::to_string(c.frames);
    // Compares along the circle, so 185 and -175 count as the same heading.
    EXPECT_NEAR(rt::DeltaAngle(ghost.object->GetTransform().Yaw(), c.expected), 0, 1e-3f) << what;
    rt::Vec3 up = ghost.object->GetTransform().Up();
    EXPECT_NEAR(up.y, 1, 1e-5f) << what << ": no pitch, no roll";
  }
}

TEST_F(GhostDrift, EachStateStartsItsOwnRoutineAtItsOwnSpeed) {
  // Marks a row where the parameter must not exist at all. NaN is unequal even to itself, so the
  // check below needs isnan.
  const float none = std::numeric_limits<float>::quiet_NaN();
  const rt::Vec3 player{3.5f, 0.51f, 4.5f};
  const rt::Vec3 cell{-3.5f, start.y, 0.5f};
  struct Row {
    const char* what;
    State ai;
    bool player;
    float step;       // distance moved in the frame
    rt::Vec3 toward;  // the point it moves towards
    float magnitude;  // "InputMagnitude" afterwards, NaN when never set
    bool runs;        // a routine runs afterwards
  } const rows[] = {
      {"drifting", State::Default, true, 1.5f * kDt, cell, 1, true},
      {"closing in, level",
       State::PlayerInSight,
       true,
       3.0f * kDt,
       {player.x, start.y, player.z},
       1.5f,
       true},
      {"hitting", State::PlayerInSightAndNear, true, 0, start, 0, true},
      {"closing in on nobody", State::PlayerInSight, false, 0, start, none, false},
  };
  for (const Row& r : rows) {
    // Every row needs a fresh level: the last one expects nobody to chase, so a player of an
    // earlier row must not remain.
    FirstLevel();
    MakeGhostHere(OneCell(cell.x, cell.z));
    if (r.player) Player(player);
    // Set before the first frame, so the first routine to start is the one of this state and no
    // drift comes before it.
    ghost.ai->ai = r.ai;
    Frames(1);
    EXPECT_NEAR(glm::distance(At(), start), r.step, 1e-5f) << r.what;
    // A ghost that stayed put has no direction, and normalizing a zero vector gives no usable
    // result.
    if (r.step > 0) {
      // The dot product of two unit vectors is 1 only when they point the same way.
      EXPECT_NEAR(glm::dot(glm::normalize(At() - start), glm::normalize(r.toward - start)), 1, 1e-5f)
          << r.what;
    }
    if (std::isnan(r.magnitude)) {
      EXPECT_FALSE(ghost.animator->HasParameter("InputMagnitude")) << r.what;
    } else {
      EXPECT_FLOAT_EQ(Magnitude(), r.magnitude) << r.what;
    }
    EXPECT_EQ(ghost.ai->currentAction.Running(), r.runs) << r.what;
  }
}

TEST_F(GhostDrift, ClosingInEndsOverThePlayerAndStartsAgainUntilThePlayerIsGone) {
  MakeGhostHere(OneCell(-5, 0));
  Health& player = Player({2.5f, 0.51f, 0.5f});
  ghost.ai->ai = State::PlayerInSight;
  Frames(45);  // 2 units at 3 per second is 40 frames
  // Positions closer than 0.00001 count as equal.
  EXPECT_LT(glm::distance(At(), rt::Vec3(2.5f, start.y, 0.5f)), 1e-5f);
  EXPECT_NEAR(ghost.object->GetTransform().Yaw(), 90, 1e-3f) << "turned to the player";
  EXPECT_NEAR(ghost.object->GetTransform().Up().y, 1, 1e-5f) << "not tipped towards the player below";
  EXPECT_FALSE(ghost.ai->currentAction.Running()) << "each new one ends at its first step";

  player.Object().GetTransform().SetPosition({2.5f, 0.51f, 1.5f});
  // One unit at 0.05 per frame takes exactly 20 frames, so the chase has to start again in the
  // first frame after the player moves.
  Frames(20);
  EXPECT_LT(glm::distance(At(), rt::Vec3(2.5f, start.y, 1.5f)), 1e-5f);

  // Eight units away, so the chase is still under way after five frames, when the player is
  // removed.
  player.Object().GetTransform().SetPosition({2.5f, 0.51f, 9.5f});
  Frames(5);
  ASSERT_TRUE(ghost.ai->currentAction.Running());
  runtime.Destroy(player.Object());
  Frames(1);  // gone at the end of this frame
  // Taken after the frame in which the player disappears, since the ghost may still move during
  // that one.
  const rt::Vec3 left = At();
  Frames(1);
  EXPECT_FALSE(ghost.ai->currentAction.Running());
  EXPECT_EQ(At(), left);
  Frames(30);  // nobody to close in on: it hovers
  EXPECT_EQ(At(), left);
  // Losing the player object does not change the state; only the volume events do that here.
  EXPECT_EQ(ghost.ai->ai, State::PlayerInSight);
}

TEST_F(GhostReactions, EachVolumeSetsTheStateAndStopsTheRoutineOrLetsItRun) {
  // The order matters: the near events come first, so `<= NearExit` picks the near volume.
  enum Event { NearEnter, NearExit, SightEnter, SightExit };
  struct Case {
    const char* what;
    Event event;
    bool stops;
    State ai;
    // After "near left" it is still 1, the drift's value, because that event changes the state but
    // leaves the running routine alone.
    float magnitude;  // after the next frame step
    std::size_t hits;
  } const cases[] = {
      {"near entered", NearEnter, true, State::PlayerInSightAndNear, 0, 1},
      {"near left", NearExit, false, State::PlayerInSight, 1, 0},
      {"sight entered", SightEnter, true, State::PlayerInSight, 1.5f, 0},
      {"sight left", SightExit, true, State::Default, 1, 0},
  };
  for (const Case& c : cases) {
    FirstLevel();
    hits.clear();
    MakeGhostHere(OneCell(10, 0));
    Player({0.5f, 0.51f, 1.3f});  // within reach
    Frames(1);
    // Keeps hold of this very routine, so the test can tell it from one that later takes its place
    // in currentAction.
    rt::RoutineHandle drift = ghost.ai->currentAction;
    ASSERT_TRUE(drift.Running()) << c.what;
    // Starts from a state other than the expected one, so an event that did nothing would be
    // noticed.
    ghost.ai->ai = c.ai == State::Default ? State::PlayerInSight : State::Default;

    Raise(c.event <= NearExit ? ghost.near : ghost.sight, c.event == NearEnter || c.event == SightEnter);
    EXPECT_EQ(ghost.ai->ai, c.ai) << c.what;
    EXPECT_EQ(drift.Running(), !c.stops) << c.what;
    // Nothing new starts inside the event itself; after a stop there is no routine until the next
    // frame.
    EXPECT_EQ(ghost.ai->currentAction.Running(), !c.stops) << c.what;

    Frames(1);
    EXPECT_FLOAT_EQ(Magnitude(), c.magnitude) << c.what;
    EXPECT_EQ(hits.size(), c.hits) << c.what;
  }
}

TEST_F(GhostReactions, HitsFollowThePausePlusOneFrameWithoutAMove) {
  struct Case {
    bool record;
    // The pause in frames plus one: 1 s is 60 + 1, and 0.5 s is 30 + 1.
    std::uint64_t every;
  } const cases[] = {{false, 61}, {true, 31}};  // the made 1 s, the record's 0.5 s
  for (const Case& c : cases) {
    c.record ? FirstLevel() : LevelWithoutRecord();
    hits.clear();
    MakeGhostHere(OneCell(10, 0));
    Player({0.5f, 0.51f, 1.3f});
    Raise(ghost.near, true);
    // Just enough for four hits: the first comes in frame 1, and with 61 the others in frames 62,
    // 123 and 184.
    Frames(static_cast<int>(3 * c.every + 1));
    ASSERT_EQ(hits.size(), 4u) << c.record;
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_EQ(hits[i] - hits[i - 1], c.every) << c.record;
    EXPECT_EQ(At(), start) << c.record;
    EXPECT_FLOAT_EQ(Magnitude(), 0) << c.record;
  }
}

TEST_F(GhostReactions, LeavingTheNearVolumeLetsThePauseRunOutBeforeTheChase) {
  LevelWithoutRecord();  // a pause of 1 s
  MakeGhostHere(OneCell(10, 0));
  // Without a record the near speed is 0, and the chase after the pause would not move.
  ghost.ai->_nearSpeed = 3;
  Player({0.5f, 0.51f, 1.3f});
  Raise(ghost.near, true);
  Frames(1);
  ASSERT_EQ(hits.size(), 1u);
  const std::uint64_t hit = hits[0];
  Frames(20);
  Raise(ghost.near, false);
  EXPECT_EQ(ghost.ai->ai, State::PlayerInSight);
  // `hits` holds frame numbers, so hit + 60 is the last frame of the 1 s pause.
  while (runtime.FrameCount() < hit + 60) {
    Frames(1);
    ASSERT_EQ(At(), start) << "frame " << runtime.FrameCount() - hit << " of the pause";
  }
  // The routine ends in this frame and the chase begins in the next, which is the extra frame
  // between hits as well.
  EXPECT_FALSE(ghost.ai->currentAction.Running());
  Frames(1);
  EXPECT_NEAR(glm::distance(At(), start), 3.0f * kDt, 1e-5f);
  EXPECT_GT(At().z, start.z);
  EXPECT_FLOAT_EQ(Magnitude(), 1.5f);
  // The player is still close, but hitting depends on the state, and that changed when the near
  // volume was left.
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(GhostReactions, LeavingTheSightVolumeMidChaseDriftsAgainAtOnceFromWhereItIs) {
  const rt::Vec3 cell{-4.5f, start.y, 0.5f};
  MakeGhostHere(OneCell(cell.x, cell.z));
  // Ten units off, so 20 frames of chase at 0.05 cover one unit and end far from the player.
  Player({0.5f, 0.51f, 10.5f});
  Raise(ghost.sight, true);
  Frames(20);
  ASSERT_NEAR(At().z, start.z + 1.0f, 1e-4f);
  const rt::Vec3 there = At();

  Raise(ghost.sight, false);
  EXPECT_EQ(ghost.ai->ai, State::Default);
  EXPECT_FALSE(ghost.ai->currentAction.Running());
  Frames(1);
  EXPECT_NEAR(glm::distance(At(), there), 1.5f * kDt, 1e-5f);
  // The direction is measured from where the chase broke off, not from the starting place.
  EXPECT_NEAR(glm::dot(glm::normalize(At() - there), glm::normalize(cell - there)), 1, 1e-5f);
  EXPECT_FLOAT_EQ(Magnitude(), 1);
}

TEST_F(GhostReactions, ThroughItsVolumesTheGhostClosesInAndHits) {
  MakeGhostHere(OneCell(-5, 0), Volumes::Live);
  Health& player = Player({0.5f, 0.51f, 3.5f});  // in sight, not near
  Frames(1);
  EXPECT_EQ(ghost.ai->ai, State::PlayerInSight);
  // The whole distance of 3 units would take 60 frames at the near speed, so 120 leaves room and
  // still ends the loop if no hit comes.
  for (int i = 0; i < 120 && hits.empty(); ++i) Frames(1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(ghost.ai->ai, State::PlayerInSightAndNear);
  // One hit of the record's 10 from 1000 hit points.
  EXPECT_EQ(player.HP(), 990);
}

TEST_F(GhostDrift, DebugShapesShowTheDriftRectangleAsARedWireBox) {
  struct Case {
    // The second rectangle is not centred on the origin, so a box drawn with the right size in the
    // wrong place would fail.
    rt::Vec4 bounds;
  } const cases[] = {{{-4, 4, -3, 3}}, {{1, 5, -2, 6}}};
  for (const Case& c : cases) {
    FirstLevel();
    MakeGhostHere(c.bounds);
    rt::Debug::Clear();
    runtime.DrawDebugShapes();
    const auto& lines = rt::Debug::Lines();
    // A wire box has 12 edges, one line for each.
    ASSERT_EQ(lines.size(), 12u) << c.bounds.x;
    // Starting values far outside the box, so the first line replaces them.
    rt::Vec3 low(1e9f), high(-1e9f);
    for (const rt::Debug::Line& l : lines) {
      EXPECT_EQ(l.color, (rt::Rgba{1, 0, 0, 1}));
      low = glm::min(low, glm::min(l.from, l.to));
      high = glm::max(high, glm::max(l.from, l.to));
    }
    // The corners join low x with low z and high x with high z; in height the box runs from 0 to
    // 1, whatever the ghost's own height.
    EXPECT_EQ(low, (rt::Vec3{c.bounds.x, 0, c.bounds.z})) << c.bounds.x;
    EXPECT_EQ(high, (rt::Vec3{c.bounds.y, 1, c.bounds.w})) << c.bounds.x;
  }
}

}  // namespace
}  // namespace gridblast::testing

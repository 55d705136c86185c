/*
 * Throws objects from catapult pads with a fixed time step and checks the flight, the pad's cycle
 * of wait and rest, its debug drawing, and the effects and sounds bound to events. An entry into a
 * pad's volume starts a cycle; at the launch the pad raises OnEvent and puts a CatapultAffection
 * on what stands on it. That component moves the object and is gone at the landing, so the tests
 * take its presence to mean "in flight". The shared fixture holds the runtime and the physics
 * world and notes the game time of each launch, which the tests wait on to tell the phases apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/arena/Catapult.h"
#include "game/arena/CatapultAffection.h"
#include "game/arena/EventRiserBinder.h"
#include "game/arena/TriggerSoundBinder.h"
#include "game/bombs/BombPaster.h"
#include "game/enemies/FrogAI.h"
#include "game/enemies/FrogSettings.h"
#include "game/foundation/TriggerHandler.h"
#include "game/player/SmartCharacterController.h"
#include "game/progression/Levels.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Debug.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/render/Animator.h"
#include "runtime/render/ParticleSystem.h"
#include "tests/game/arena/ArenaFixture.h"

namespace gridblast::testing {
namespace {

constexpr int kPlayerLayer = 5;
constexpr int kEnemyLayer = 6;
// Pads sit on a layer outside both masks they are given, so one pad is neither reported nor thrown
// by another.
constexpr int kTrapLayer = 11;
// The flight tests count 60 of these steps to a one-second flight.
constexpr float kDt = rt::Time::kHeadlessStep;
const rt::Rgba kCyan{0, 1, 1, 1};

// What a thrown object can have switched off: its walking, its bomb placing and its frog behaviour.
struct Thrown {
  rt::SceneObject* object = nullptr;
  SmartCharacterController* walk = nullptr;
  BombPaster* paster = nullptr;
  FrogAI* frog = nullptr;
  // Entries are null for a thing made without these components, so a loop that may meet such a
  // thing checks each pointer first.
  std::vector<rt::Component*> Locked() const { return {walk, paster, frog}; }
};

// A flight as it went: the position after each of its steps, the first on the frame after the launch;
// the last is the landing.
struct Flight {
  std::vector<rt::Vec3> steps;
  bool lockedUntilLanding = true;  // the listed components stayed off until the last step
  bool landed = false;             // no CatapultAffection is left
};

// Pads on a floor and things to throw. A pad's volume reports the player and enemy layers, and it
// throws what stands on those layers. Frog behaviour finds statistics for no level: it keeps its made
// values (a frog standing on a cell centre with nothing around hops on the spot).
class Catapults : public ::testing::Test {
 protected:
  void SetUp() override {
    // Debug lines are kept outside the runtime, and the debug shape test counts them exactly, so
    // leftovers of an earlier test must go.
    rt::Debug::Clear();
    MakeRig(runtime, {&frogs, &levels});
  }

  Catapult& Pad(rt::Vec3 position = {2.5f, 0, 4.5f}, float yaw = 0, float distance = 3,
                float beforeJumpTime = 0.25f, float afterJumpTime = 1.0f) {
    rt::SceneObject& o = runtime.CreateObject("Catapult");
    o.SetLayer(kTrapLayer);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetYaw(yaw);
    // Each component gets its values before it is attached, and the object is awakened once all of
    // them are on it, so the start-up of the pad sees the final settings.
    auto volume = std::make_unique<rt::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {0.8f, 0.6f, 0.8f};
    volume->reportLayers = rt::LayerSet::Of(kPlayerLayer) | rt::LayerSet::Of(kEnemyLayer);
    o.AttachComponent(std::move(volume));
    auto catapult = std::make_unique<Catapult>();
    catapult->distance = distance;
    catapult->beforeJumpTime = beforeJumpTime;
    catapult->afterJumpTime = afterJumpTime;
    // This mask picks what is thrown, while the volume's own mask picks what is reported. They are
    // equal here, but a test can narrow this one alone, and then an entry starts a cycle that
    // throws nothing.
    catapult->trapLayer = rt::LayerSet::Of(kPlayerLayer) | rt::LayerSet::Of(kEnemyLayer);
    auto& made = static_cast<Catapult&>(o.AttachComponent(std::move(catapult)));
    auto animator = std::make_unique<rt::Animator>();
    animator->rig = rt::Animator::Rig::Prop;
    o.AttachComponent(std::move(animator));
    runtime.Awaken(o);
    // All pads of a test write to the same list, so an entry in it does not tell which pad
    // launched.
    made.OnEvent.Add([this] { launches.push_back(runtime.GameTime()); });
    return made;
  }

  // A ball, on the player layer unless told; with `locked`, also the three kinds of component a flight
  // switches off.
  Thrown Thing(rt::Vec3 position, bool locked = false, float radius = 0.25f, int layer = kPlayerLayer) {
    Thrown t;
    rt::SceneObject& o = runtime.CreateObject("Thing");
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    o.AddComponent<rt::SphereCollider>().radius = radius;
    if (locked) {
      t.walk = &o.AddComponent<SmartCharacterController>();
      t.paster = &o.AddComponent<BombPaster>();
      t.frog = &o.AddComponent<FrogAI>();
    }
    t.object = &o;
    return t;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kDt);
  }

  // Runs frames until `t` is launched (`atLaunch` then runs), then records its flight to the landing.
  Flight Fly(const Thrown& t, const std::function<void()>& atLaunch = {}, int limit = 400) {
    // The limit is shared by the wait and the flight: 400 frames are nearly 7 seconds. A thing
    // that is never launched ends with no steps, which is why callers check the number of steps
    // too.
    Flight f;
    while (!t.object->GetComponent<CatapultAffection>() && limit-- > 0) Frames(1);
    // This runs after the launch frame but before the first step of the flight, so a change made
    // here is what the flight starts from.
    if (atLaunch) atLaunch();
    while (t.object->GetComponent<CatapultAffection>() && limit-- > 0) {
      Frames(1);
      // Read after the frame, also on the frame that removes the component, so the last entry is
      // the landing position.
      f.steps.push_back(At(*t.object));
      bool landing = !t.object->GetComponent<CatapultAffection>();
      // Each component must be off while the flight lasts and on again in the very frame of the
      // landing. One that comes back a frame late clears the flag just as one that was never
      // switched off does.
      for (rt::Component* c : t.Locked())
        if (c && c->Enabled() != landing) f.lockedUntilLanding = false;
    }
    f.landed = !t.object->GetComponent<CatapultAffection>();
    return f;
  }

  static rt::Vec3 At(const rt::SceneObject& o) { return o.GetTransform().Position(); }
  // Leaves the height out, since the arc changes it while the movement along the floor is checked
  // on its own.
  static float Planar(rt::Vec3 a, rt::Vec3 b) { return glm::length(rt::Vec2(a.x - b.x, a.z - b.z)); }
  static void ExpectNear(rt::Vec3 got, rt::Vec3 want, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
  }

  // The runtime comes first because the world is built on it; members are destroyed in reverse
  // order, so the world goes before it.
  rt::Runtime runtime;
  rt::PhysicsWorld world{runtime};
  FrogSettings frogs;
  Levels levels;
  std::vector<double> launches;  // game time of each OnEvent
};

using CatapultFlight = Catapults;
using CatapultCycle = Catapults;
using CatapultBinders = Catapults;

TEST_F(CatapultFlight, AThrowLandsDistanceAheadInOneSecondPeakingAtHeightFourWhateverItsLength) {
  struct Case {
    const char* what;
    rt::Vec3 pad;
    float yaw;
    float distance;
    rt::Vec3 target;
    bool locked = true;  // a frog off the cell centre would hop onto it before the launch
  } const cases[] = {
      {"3 units along +z", {2.5f, 0, 4.5f}, 0, 3, {2.5f, 0, 7.5f}},
      {"6 units along +x", {2.5f, 0, 4.5f}, 90, 6, {8.5f, 0, 4.5f}},
      {"2 units along -z", {2.5f, 0, 4.5f}, 180, 2, {2.5f, 0, 2.5f}},
      {"off the cell centre: not snapped", {2.2f, 0, 4.3f}, 0, 3, {2.2f, 0, 7.3f}, false},
  };
  for (const Case& c : cases) {
    Catapult& pad = Pad(c.pad, c.yaw, c.distance);
    Thrown t = Thing(c.pad, c.locked);
    Flight f = Fly(t);
    ASSERT_TRUE(f.landed) << c.what;
    EXPECT_EQ(f.steps.size(), 60u) << c.what;
    EXPECT_TRUE(f.lockedUntilLanding) << c.what;
    ExpectNear(f.steps.back(), c.target, c.what, 1e-5f);
    // The speed along the floor is constant: at distance 3 each step adds 3 / 60 = 0.05 units, so
    // step 20 is 1 unit out. The last step is left out because the target check above already
    // holds it to a tighter tolerance.
    for (std::size_t i = 0; i + 1 < f.steps.size(); ++i)
      ASSERT_NEAR(Planar(f.steps[i], c.pad), c.distance * kDt * static_cast<float>(i + 1), 1e-4f)
          << c.what << ", step " << i + 1;
    ASSERT_GE(f.steps.size(), 30u);
    // Index 29 is the thirtieth step, 30 / 60 = 0.5 s into the flight.
    EXPECT_NEAR(f.steps[29].y, CatapultAffection::height, 1e-4f) << c.what << ": the top at 0.5 s";
    // The highest of all steps must match the middle one, so an arc that passes through the right
    // height at 0.5 s but climbs further elsewhere fails.
    EXPECT_NEAR(
        std::max_element(f.steps.begin(), f.steps.end(), [](rt::Vec3 a, rt::Vec3 b) { return a.y < b.y; })->y,
        f.steps[29].y, 1e-4f)
        << c.what;
    for (rt::Component* component : t.Locked()) {
      if (component) {
        EXPECT_TRUE(component->Enabled()) << c.what;
      }
    }
    // Three of the cases use the same cell, so the old pad and thing must be gone before the next
    // pair is made. The extra frame carries out the destruction.
    runtime.Destroy(pad.Object());
    runtime.Destroy(*t.object);
    Frames(1);
  }
}

TEST_F(CatapultFlight, TwoThingsOnThePadFlyEachWithItsOwnFlightToTheSameSpot) {
  Pad();
  // The two are about 0.45 apart and their radii add up to 0.3, so they stand on the same pad
  // without touching.
  Thrown a = Thing({2.3f, 0, 4.4f}, false, 0.15f);
  Thrown b = Thing({2.7f, 0, 4.6f}, false, 0.15f);
  Frames(1);
  while (launches.empty()) Frames(1);
  ASSERT_EQ(a.object->GetComponents<CatapultAffection>().size(), 1u);
  ASSERT_EQ(b.object->GetComponents<CatapultAffection>().size(), 1u);
  // The target is measured from the pad, not from the thing: z = 4.5 + 3 = 7.5 and x = 2.5 for
  // both, although neither stands on the pad's centre.
  ExpectNear(a.object->GetComponent<CatapultAffection>()->targetPos, {2.5f, 0, 7.5f}, "a's target", 1e-6f);
  ExpectNear(b.object->GetComponent<CatapultAffection>()->targetPos, {2.5f, 0, 7.5f}, "b's target", 1e-6f);
  // Each lands a second later, to a frame: the steps add up in float.
  int frames = 0;
  // Holds the frame on which each one landed, 0 while it is still in the air. The loop gives up
  // after 70 frames, and a 0 then fails the checks.
  std::vector<int> landed(2, 0);
  while (frames < 70 && !(landed[0] && landed[1])) {
    Frames(1);
    ++frames;
    for (int i : {0, 1})
      if (!landed[i] && !(i ? b : a).object->GetComponent<CatapultAffection>()) landed[i] = frames;
  }
  for (int i : {0, 1}) {
    EXPECT_GE(landed[i], 60) << i;
    EXPECT_LE(landed[i], 61) << i;
  }
  ExpectNear(At(*a.object), {2.5f, 0, 7.5f}, "a", 1e-5f);
  ExpectNear(At(*b.object), {2.5f, 0, 7.5f}, "b", 1e-5f);
}

TEST_F(CatapultFlight, AThingCaughtTwiceFliesOnce) {
  Pad();
  Thrown t = Thing({2.5f, 0, 4.5f}, true);
  t.object->AddComponent<rt::BoxCollider>().size = rt::Vec3(0.3f);  // two colliders on the trap layers
  // The launch adds one component for each collider it catches, so two are present until the first
  // step of the flight. The checks that follow show that only one of them moves the thing.
  Flight f = Fly(t, [&] { EXPECT_EQ(t.object->GetComponents<CatapultAffection>().size(), 2u); });
  ASSERT_TRUE(f.landed);
  EXPECT_EQ(f.steps.size(), 60u);
  // One flight covers 3 / 60 = 0.05 units in a step; two working together would cover 0.1.
  EXPECT_NEAR(Planar(f.steps[0], {2.5f, 0, 4.5f}), 3 * kDt, 1e-5f) << "one flight's step, not two";
  EXPECT_TRUE(f.lockedUntilLanding);
  ExpectNear(f.steps.back(), {2.5f, 0, 7.5f}, "landed", 1e-5f);

  // Already in flight: another throw, elsewhere, leaves on its first frame.
  Pad({10.5f, 0, 0.5f});
  Thrown u = Thing({10.5f, 0, 0.5f}, true);
  while (!u.object->GetComponent<CatapultAffection>()) Frames(1);
  Frames(10);
  // Added ten frames into the flight, with a target 10 units further along x, so a landing spot
  // taken from the wrong throw could not be missed.
  u.object->AddComponent<CatapultAffection>().targetPos = {20.5f, 0, 0.5f};
  Frames(1);
  EXPECT_EQ(u.object->GetComponents<CatapultAffection>().size(), 1u);
  // With the 11 frames before, this makes 71, well past the 60 of a flight.
  Frames(60);
  ExpectNear(At(*u.object), {10.5f, 0, 3.5f}, "the first throw's target", 1e-5f);
  for (rt::Component* c : u.Locked()) EXPECT_TRUE(c->Enabled());
}

TEST_F(CatapultFlight, AThingThatChangedHeightBeforeItsFirstFlightFrameStillLandsOnTheTarget) {
  Pad();
  Thrown t = Thing({2.5f, 0, 4.5f}, true);
  // Lifts the thing between the launch and its first step. The arc then has to start at 0.6 and
  // still come down to the target's height of 0, in the usual 60 steps.
  Flight f = Fly(t, [&] { t.object->GetTransform().SetPosition({2.5f, 0.6f, 4.5f}); });
  ASSERT_TRUE(f.landed);
  EXPECT_GT(f.steps.front().y, 0.6f) << "the arc starts from where it stands";
  EXPECT_EQ(f.steps.size(), 60u);
  EXPECT_TRUE(f.lockedUntilLanding);
  ExpectNear(At(*t.object), {2.5f, 0, 7.5f}, "at the target's height", 1e-5f);
  for (rt::Component* c : t.Locked()) EXPECT_TRUE(c->Enabled());
}

TEST_F(CatapultFlight, OnlyTheFirstOfEachListedTypeIsSwitchedAndAllComeBackOnWhateverTheirStateBefore) {
  Pad();
  Thrown t = Thing({2.5f, 0, 4.5f}, true);
  // A second component of a listed type. A lookup by type finds the one added first, so this one
  // must stay on during the flight.
  auto& second = t.object->AddComponent<SmartCharacterController>();
  // Switched off before the throw, yet expected on after it: the landing enables the listed
  // components and does not restore what they were.
  t.paster->SetEnabled(false);
  while (launches.empty()) Frames(1);
  // The locks are checked one frame after the launch, when the first step of the flight has run.
  Frames(1);
  EXPECT_FALSE(t.walk->Enabled());
  EXPECT_FALSE(t.paster->Enabled());
  EXPECT_FALSE(t.frog->Enabled());
  EXPECT_TRUE(second.Enabled()) << "not the first of its type";
  Frames(60);
  ASSERT_EQ(t.object->GetComponent<CatapultAffection>(), nullptr);
  for (rt::Component* c : t.Locked()) EXPECT_TRUE(c->Enabled());
  EXPECT_TRUE(second.Enabled());
}

TEST_F(CatapultCycle, AnEntryWaitsThenLaunchesAndTheRestIgnoresEntriesEvenWithAnEmptyPad) {
  // A cycle takes 0.25 + 1 = 1.25 s. The entry at 0 launches at 0.25 and rests until 1.25, so
  // those at 0.1 and 0.8 fall inside it. The entry at 1.4 launches at 1.65 and is over at 2.65,
  // before the last step at 2.9.
  Catapult& pad = Pad();  // waits 0.25 s, rests 1 s
  rt::Animator* animator = pad.GetComponent<rt::Animator>();
  Thrown walker = Thing({-5, 0, -5});  // off the pad: its entries are raised by hand
  Frames(1);
  const double start = runtime.GameTime();
  struct Step {
    double at;  // seconds from the start
    bool enter;
  } const steps[] = {
      {0, true},    // starts a cycle
      {0.1, true},  // waiting: ignored
      {0.8, true},  // resting: ignored
      {1.4, true},  // after the rest: a new cycle
      {2.9, false},
  };
  std::vector<bool> playedAtLaunch;
  for (const Step& s : steps) {
    // The small allowance prevents an extra frame when the summed frame times end just short of
    // the wanted moment.
    while (runtime.GameTime() - start < s.at - 1e-6) {
      std::size_t before = launches.size();
      Frames(1);
      // Looked at in the launch frame itself. A state time below two steps means that this launch
      // started the animation, not the one before.
      if (launches.size() > before)
        playedAtLaunch.push_back(animator->IsInState("Play") && animator->StateTime() < 2 * kDt);
    }
    if (s.enter) pad.DeliverTriggerEnter(*walker.object->GetComponent<rt::Collider>());
  }
  ASSERT_EQ(launches.size(), 2u);
  // A launch can only happen on a frame, so it may come up to one step later than the exact time.
  EXPECT_NEAR(launches[0] - start, 0.25, kDt + 1e-6);
  EXPECT_NEAR(launches[1] - start, 1.65, kDt + 1e-6);
  EXPECT_EQ(playedAtLaunch, (std::vector<bool>{true, true}));
  EXPECT_TRUE(runtime.FindObjectsOfType<CatapultAffection>().empty()) << "nothing stood on the pad";
  EXPECT_FALSE(pad.jumpRoutine.Running());
}

TEST_F(CatapultCycle, OnlyEntriesStartCyclesAndOnlyWhatIsOnThePadAtTheLaunchIsThrown) {
  // With waits of 0.25 s each a cycle lasts about half a second, so the 2 seconds below would fit
  // several launches if merely staying on the pad started new ones.
  Catapult& pad = Pad({2.5f, 0, 4.5f}, 0, 3, 0.25f, 0.25f);
  pad.trapLayer = rt::LayerSet::Of(kEnemyLayer);
  Thrown stays = Thing({2.5f, 0, 4.5f});  // reported by the pad's volume, but not of its trap layers
  Thrown leaves = Thing({2.5f, 0, 4.5f}, false, 0.25f, kEnemyLayer);
  Frames(1);
  // Only one frame of the 0.25 s wait has gone by. What is thrown is decided at the launch, so
  // having entered is not enough.
  leaves.object->GetTransform().SetPosition({2.5f, 0, 0.5f});  // before the launch
  Frames(static_cast<int>(2.0f / kDt));
  EXPECT_EQ(launches.size(), 1u) << "the one staying entered once";
  EXPECT_TRUE(runtime.FindObjectsOfType<CatapultAffection>().empty());
  ExpectNear(At(*leaves.object), {2.5f, 0, 0.5f}, "not thrown");

  stays.object->GetTransform().SetPosition({-5, 0, -5});
  // The physics needs a frame with the thing off the pad to see that it left; moved away and back
  // between two frames, it would never count as a new entry.
  Frames(1);
  stays.object->GetTransform().SetPosition({2.5f, 0, 4.5f});
  // About 18 frames, just past the 15 of the wait, so the second launch has happened.
  Frames(static_cast<int>(0.3f / kDt));
  EXPECT_EQ(launches.size(), 2u) << "left and entered again";
}

TEST_F(CatapultCycle, TheDebugShapeIsACyanUnitCubeOnTheLandingCellAndALineToIt) {
  Pad({2.5f, 0, 4.5f}, 90, 3);
  Frames(3);
  EXPECT_TRUE(rt::Debug::Lines().empty()) << "play draws nothing";
  runtime.DrawDebugShapes();
  // Yaw 90 faces +x, so the landing cell is at x = 2.5 + 3 = 5.5.
  const rt::Vec3 landing{5.5f, 0, 4.5f};
  const auto& lines = rt::Debug::Lines();
  // Twelve edges of the cube and one line from the pad.
  ASSERT_EQ(lines.size(), 13u);
  int edges = 0, pointers = 0;
  for (const rt::Debug::Line& l : lines) {
    EXPECT_EQ(l.color, kCyan);
    // The line to the landing cell is known by its two ends, so the order of drawing does not
    // matter.
    if (glm::distance(l.from, rt::Vec3(2.5f, 0, 4.5f)) < 1e-4f && glm::distance(l.to, landing) < 1e-4f) {
      ++pointers;
      continue;
    }
    EXPECT_NEAR(glm::distance(l.from, l.to), 1, 1e-4f);
    // An end that is 0.5 from the centre on all three axes is a corner of the cube. Together with
    // the length of 1 this makes the line an edge, since a diagonal would be about 1.41 or 1.73
    // long.
    for (rt::Vec3 end : {l.from, l.to}) {
      rt::Vec3 off = glm::abs(end - landing);
      EXPECT_NEAR(off.x, 0.5f, 1e-4f);
      EXPECT_NEAR(off.y, 0.5f, 1e-4f);
      EXPECT_NEAR(off.z, 0.5f, 1e-4f);
    }
    ++edges;
  }
  EXPECT_EQ(edges, 12);
  EXPECT_EQ(pointers, 1);
}

// The launch effect: a particle effect, not playing by itself, that the binder starts.
struct Effect {
  rt::ParticleSystem* particles = nullptr;
  EventRiserBinder* binder = nullptr;
};

class CatapultEffects : public Catapults {
 protected:
  Effect MakeEffect(rt::SceneObject& parent, rt::Component* riser) {
    Effect e;
    rt::SceneObject& o = runtime.CreateObject("Launch", &parent);
    auto particles = std::make_unique<rt::ParticleSystem>();
    // With no start of its own, the effect can only be playing because the binder started it. Its
    // 0.1 s are over long before the next launch, so playing then means a fresh start.
    particles->playOnCreate = false;
    particles->duration = 0.1f;
    // The plain pointer is taken before the move, which hands the component to the object. It is
    // valid for as long as that object keeps it.
    e.particles = particles.get();
    o.AttachComponent(std::move(particles));
    auto binder = std::make_unique<EventRiserBinder>();
    // Without a riser the reference stays unset, which is a case of its own for the editing step.
    if (riser) binder->eventRiser = riser->Self();
    e.binder = binder.get();
    o.AttachComponent(std::move(binder));
    runtime.Awaken(o);
    return e;
  }
  // Whether the effect was playing right after each launch, and between launches.
  std::vector<bool> PlayingAtLaunches(Catapult& pad, const Effect& e, int cycles) {
    std::vector<bool> out;
    rt::Collider& c = *Thing({-5, 0, -5}).object->GetComponent<rt::Collider>();
    Frames(1);
    for (int i = 0; i < cycles; ++i) {
      pad.DeliverTriggerEnter(c);
      std::size_t before = launches.size();
      while (launches.size() == before) {
        // An effect that plays too early adds an extra entry, so the result is longer than the
        // number of cycles and the comparison fails.
        if (e.particles->IsPlaying()) out.push_back(true);  // playing before its launch
        Frames(1);
      }
      // Read in the launch frame. The routine must then run out before the next entry, because one
      // made during the rest is ignored and the wait for a launch would not end.
      out.push_back(e.particles->IsPlaying());
      while (pad.jumpRoutine.Running()) Frames(1);
    }
    return out;
  }
};

TEST_F(CatapultEffects, TheBinderPlaysItsEffectAtEachLaunch) {
  Catapult& pad = Pad();
  Effect e = MakeEffect(pad.Object(), &pad);
  EXPECT_EQ(PlayingAtLaunches(pad, e, 2), (std::vector<bool>{true, true}));
}

TEST_F(CatapultEffects, TheBinderFindsTheRiserOnTheObjectItNamesAtItsFirstFrame) {
  // Named through another component of the pad's object, as a reference to the object comes from data.
  Catapult& pad = Pad();
  Effect e = MakeEffect(pad.Object(), pad.GetComponent<rt::Animator>());
  EXPECT_EQ(PlayingAtLaunches(pad, e, 1), (std::vector<bool>{true}));
}

TEST_F(CatapultEffects, TheEditingStepResolvesTheReferenceToTheFirstRiserOnItsObject) {
  Catapult& pad = Pad();
  auto& later = pad.Object().AddComponent<Catapult>();  // a second riser on the same object
  rt::SceneObject& plain = runtime.CreateObject("Plain");
  auto& plainCollider = plain.AddComponent<rt::SphereCollider>();
  struct Case {
    const char* what;
    rt::Component* named;
    rt::Component* after;
  } const cases[] = {
      {"another component of the pad", pad.GetComponent<rt::Animator>(), &pad},
      {"the second riser", &later, &pad},
      {"the riser itself", &pad, &pad},
      {"an object without a riser: cleared", &plainCollider, nullptr},
      {"unset: stays unset", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    Effect e = MakeEffect(pad.Object(), c.named);
    // Called directly with no frame in between, so the result comes from the editing step and not
    // from the lookup at the first frame.
    e.binder->OnEdit();
    EXPECT_EQ(e.binder->eventRiser.Get(), c.after) << c.what;
  }
}

TEST_F(CatapultBinders, TheSoundBinderPlaysTheClipOnAnObjectOfItsOwnForEachEntry) {
  // 4000 samples at 8000 per second last 0.5 s, which is 30 frames.
  std::unique_ptr<rt::AudioClip> clip =
      rt::AudioClip::FromSamples(std::vector<std::int16_t>(4000, 0), 8000, 1);
  ASSERT_NEAR(clip->Length(), 0.5f, 1e-4f);
  rt::SceneObject& o = runtime.CreateObject("Pad");
  o.GetTransform().SetPosition({3.5f, 0, 1.5f});
  auto& relay = o.AddComponent<TriggerHandler>();
  o.AddComponent<TriggerSoundBinder>().triggerClip = clip.get();
  rt::Collider& a = *Thing({-5, 0, -5}).object->GetComponent<rt::Collider>();
  rt::Collider& b = *Thing({-7, 0, -5}).object->GetComponent<rt::Collider>();
  // Checks each source it meets as well as collecting its object, so every call repeats the checks
  // on clip, loop, playing state and place.
  auto sounds = [&] {
    std::vector<rt::SceneObject*> out;
    for (rt::SceneObject* s : runtime.Objects())
      if (auto* source = s->GetComponent<rt::AudioSource>()) {
        EXPECT_EQ(source->clip, clip.get());
        EXPECT_FALSE(source->loop);
        EXPECT_TRUE(source->IsPlaying());
        ExpectNear(At(*s), {3.5f, 0, 1.5f}, "at the binder");
        out.push_back(s);
      }
    return out;
  };

  relay.OnEnter.Invoke(a);  // before its first frame: not listening yet
  EXPECT_TRUE(sounds().empty());
  Frames(1);
  relay.OnEnter.Invoke(a);
  // Sets the two sounds 6 frames apart, so that they end at different times.
  Frames(6);
  relay.OnEnter.Invoke(b);
  std::vector<rt::SceneObject*> made = sounds();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NE(made[0], made[1]);
  EXPECT_EQ(o.GetComponent<rt::AudioSource>(), nullptr) << "not on the binder's own object";

  // Each goes after the clip's length.
  Frames(26);
  // The first sound is now 6 + 26 = 32 frames old, past its 30, while the second is only 26 frames
  // old. Six frames more take the second past its end too.
  EXPECT_EQ(sounds().size(), 1u);
  Frames(6);
  EXPECT_TRUE(sounds().empty());
}

}  // namespace
}  // namespace gridblast::testing

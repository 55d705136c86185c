/*
 * Checks how walkways carry what stands on them. A walkway's trigger volume raises enter and exit
 * on its TriggerHandler; the Travelator listens and keeps a TravelatorAffection on the object that
 * entered, whose list of walkways decides what carries it. Characters are carried through the
 * velocity requested of their motion, which VelocityLog records, and other objects by moving their
 * position. Most tests raise the relay by hand to control order and timing, and a few let the
 * physics report real contacts. A walkway needs one frame before it listens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/arena/Travelator.h"
#include "game/arena/TravelatorAffection.h"
#include "game/enemies/GhostAI.h"
#include "game/enemies/GhostSettings.h"
#include "game/foundation/TriggerHandler.h"
#include "game/player/SmartCharacterController.h"
#include "game/progression/Levels.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CharacterMover.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/SphereCollider.h"
#include "tests/game/arena/ArenaFixture.h"

namespace gridblast {
namespace {

constexpr int kGroundLayer = 2;
constexpr int kWallLayer = 3;
constexpr int kPlayerLayer = 5;
constexpr int kEnemyLayer = 6;
constexpr int kTrapLayer = 11;
constexpr float kDt = rt::Time::kHeadlessStep;

using testing::VelocityLog;

// Walkways, characters and plain objects on a floor. A walkway's volume reports the player and enemy
// layers when `live`; otherwise it reports nothing, and the test raises its relay itself.
class Travelators : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::SceneObject& floor = runtime.CreateObject("Floor");
    floor.SetLayer(kGroundLayer);
    // One unit thick and centred half a unit down, so the floor's upper face lies at y = 0.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<rt::BoxCollider>().size = {60, 1, 60};
  }

  // The components are attached with their settings already in place, and the object is awakened
  // only when it is complete. The volume's centre is raised by half its default height, so it
  // stands on the walkway's position and reaches from y = 0 to 1.
  TriggerHandler& Walkway(rt::Vec3 position, float yaw, float speed, bool live = false,
                          rt::Vec3 size = {2, 1, 4}) {
    rt::SceneObject& o = runtime.CreateObject("Travelator");
    o.SetLayer(kTrapLayer);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetYaw(yaw);
    auto volume = std::make_unique<rt::BoxCollider>();
    volume->isTrigger = true;
    volume->center = {0, 0.5f, 0};
    volume->size = size;
    volume->reportLayers =
        live ? rt::LayerSet::Of(kPlayerLayer) | rt::LayerSet::Of(kEnemyLayer) : rt::LayerSet::None();
    o.AttachComponent(std::move(volume));
    auto& relay = static_cast<TriggerHandler&>(o.AttachComponent(std::make_unique<TriggerHandler>()));
    auto travelator = std::make_unique<Travelator>();
    travelator->speed = speed;
    o.AttachComponent(std::move(travelator));
    runtime.Awaken(o);
    return relay;
  }
  static Travelator& Of(TriggerHandler& walkway) { return *walkway.GetComponent<Travelator>(); }

  // A character standing on the floor at (x, z).
  rt::CharacterMover& Character(float x, float z) {
    rt::SceneObject& o = runtime.CreateObject("Character");
    o.SetLayer(kPlayerLayer);
    // Half the mover's height of 1 plus a gap of 0.01 above the floor, so the character does not
    // start out inside it.
    o.GetTransform().SetPosition({x, 0.51f, z});
    o.AttachComponent(std::make_unique<VelocityLog>());
    auto mover = std::make_unique<rt::CharacterMover>();
    mover->radius = 0.3f;
    mover->height = 1.0f;
    auto& collider = static_cast<rt::CharacterMover&>(o.AttachComponent(std::move(mover)));
    o.AttachComponent(std::make_unique<SmartCharacterController>());
    runtime.Awaken(o);
    return collider;
  }
  // Something without character motion (a bonus, a crate) standing at (x, z).
  rt::Collider& Thing(float x, float z) {
    rt::SceneObject& o = runtime.CreateObject("Thing");
    // On the player layer so that a live walkway reports it, although it has no character motion.
    o.SetLayer(kPlayerLayer);
    o.GetTransform().SetPosition({x, 0.5f, z});
    auto& box = o.AddComponent<rt::BoxCollider>();
    box.size = rt::Vec3(0.5f);
    return box;
  }

  // Takes the place of a physics contact: the walkway's listener gets this collider whether or not
  // it overlaps the volume.
  static void Enter(TriggerHandler& walkway, rt::Collider& c) { walkway.OnEnter.Invoke(c); }
  static void Exit(TriggerHandler& walkway, rt::Collider& c) { walkway.OnExit.Invoke(c); }
  static TravelatorAffection* AffectionOf(rt::Collider& c) {
    return c.Object().GetComponent<TravelatorAffection>();
  }
  // Gives an empty list both for an object without an affection and for one whose affection lists
  // nothing; tests that care about the difference look at AffectionOf as well.
  static std::vector<Travelator*> ListOf(rt::Collider& c) {
    std::vector<Travelator*> out;
    if (auto* a = AffectionOf(c))
      for (const auto& t : a->affectedBy) out.push_back(t.Get());
    return out;
  }
  static rt::Vec3 At(const rt::Collider& c) { return c.Object().GetTransform().Position(); }
  // The velocity asked for most recently. At least one must have been logged, so a frame has to
  // run before this is called.
  static rt::Vec3 Requested(rt::Collider& c) { return c.GetComponent<VelocityLog>()->requested.back(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kDt);
  }

  static void ExpectNear(rt::Vec3 got, rt::Vec3 want, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
  }

  rt::Runtime runtime;
  // Built on the runtime, so it is declared after it and destroyed before it.
  rt::PhysicsWorld world{runtime};
};

TEST_F(Travelators, ACharacterIsCarriedAlongTheWalkwayAndPulledTowardsItsCentreLine) {
  struct Case {
    const char* what;
    float yaw;
    float speed;
    rt::Vec2 offset;  // the character from the walkway's centre (x, z)
    // Along the walkway this is its speed, and across it 0.3 times the speed towards the centre
    // line: 0.6 at speed 2, 0.45 at 1.5. The pull has one fixed size, the same at 0.2 as at 0.5,
    // and is absent at 0.1. As it scales with the signed speed, a negative speed turns it
    // outwards.
    rt::Vec3 velocity;
  } const cases[] = {
      {"half a unit to the right", 0, 2, {0.5f, 0}, {-0.6f, 0, 2}},
      {"half a unit to the left, further along", 0, 2, {-0.5f, 1.2f}, {0.6f, 0, 2}},
      {"a fifth off: the same pull", 0, 2, {0.2f, -0.5f}, {-0.6f, 0, 2}},
      {"a tenth off: no pull", 0, 2, {0.1f, 0}, {0, 0, 2}},
      {"a tenth off to the left", 0, 2, {-0.1f, 1}, {0, 0, 2}},
      {"on the line", 0, 2, {0, 0}, {0, 0, 2}},
      {"speed 0: neither carried nor centred", 0, 0, {0.5f, 0}, {0, 0, 0}},
      {"negative speed: backwards, pushed off the line", 0, -2, {0.5f, 0}, {0.6f, 0, -2}},
      {"turned to world right, half a unit to its right", 90, 2, {0, -0.5f}, {2, 0, 0.6f}},
      {"turned to world right, speed 1.5, to its left", 90, 1.5f, {0.7f, 0.3f}, {1.5f, 0, -0.45f}},
  };
  for (const Case& c : cases) {
    TriggerHandler& walkway = Walkway({0, 0, 0}, c.yaw, c.speed);
    rt::CharacterMover& character = Character(c.offset.x, c.offset.y);
    // The walkway starts listening in its first frame, so an enter raised before this one would be
    // lost.
    Frames(1);
    Enter(walkway, character);
    Frames(1);
    ExpectNear(Requested(character), c.velocity, c.what);
    runtime.Destroy(walkway.Object());
    runtime.Destroy(character.Object());
    Frames(1);
  }
}

TEST_F(Travelators, ACharacterIsCarriedThroughItsMotionAndAnythingElseDirectlyThroughWalls) {
  // Each on the centre line of its own walkway, with a wall across the way.
  TriggerHandler& left = Walkway({-2, 0, 0}, 0, 2);
  // The second walkway is the same as the first, so any difference in the outcome comes from what
  // stands on it.
  TriggerHandler& right = Walkway({2, 0, 0}, 0, 2);
  rt::CharacterMover& character = Character(-2, 0);
  rt::Collider& thing = Thing(2, 0);
  for (float x : {-2.0f, 2.0f}) {
    rt::SceneObject& wall = runtime.CreateObject("Wall");
    wall.SetLayer(kWallLayer);
    // The wall's near face is at z = 1, across the path of whatever is carried from z = 0.
    wall.GetTransform().SetPosition({x, 0.5f, 1.5f});
    wall.AddComponent<rt::BoxCollider>().size = {1, 1, 1};
  }
  Frames(1);
  Enter(left, character);
  Enter(right, thing);
  const rt::Vec3 thingFrom = At(thing);
  Frames(1);
  ExpectNear(At(thing) - thingFrom, rt::Vec3(0, 0, 2 * kDt), "one frame's carrying", 1e-5f);
  ExpectNear(Requested(character), {0, 0, 2}, "through the character's motion");

  // With the frame above this makes 60 frames, one second at speed 2. The thing is 2 units on,
  // beyond the near face, while the character's centre stops one radius short of it, at 0.7.
  Frames(59);
  ExpectNear(At(thing), thingFrom + rt::Vec3(0, 0, 2), "a second later, through the wall");
  EXPECT_NEAR(At(character).z, 1.0f - 0.3f, 0.02f) << "stopped at the wall";
  EXPECT_NEAR(At(character).x, -2.0f, 1e-3f);
}

TEST_F(Travelators, TheFirstWalkwayEnteredCarriesAndTheNextInOrderTakesOverWhenItIsLeft) {
  TriggerHandler& a = Walkway({0, 0, 0}, 0, 2);
  // Same place but turned by 90 degrees and slower, so the requested velocity tells which walkway
  // is carrying: b gives (1, 0, 0) and a gives (0, 0, 2).
  TriggerHandler& b = Walkway({0, 0, 0}, 90, 1);
  rt::CharacterMover& character = Character(0, 0);
  Frames(1);
  Enter(b, character);
  Enter(a, character);
  Frames(1);
  ExpectNear(Requested(character), {1, 0, 0}, "b entered first");

  Enter(b, character);  // the same walkway may stand in the list twice
  EXPECT_EQ(ListOf(character), (std::vector<Travelator*>{&Of(b), &Of(a), &Of(b)}));
  Exit(b, character);  // only its first entry goes
  EXPECT_EQ(ListOf(character), (std::vector<Travelator*>{&Of(a), &Of(b)}));
  // The frame on b has moved the character only about 0.017 off a's centre line, too little for a
  // sideways pull, so the velocity is a's speed alone.
  Frames(1);
  ExpectNear(Requested(character), {0, 0, 2}, "a in full, whatever b says");

  Exit(a, character);
  Frames(1);
  ExpectNear(Requested(character), {1, 0, 0}, "b again");

  // The list holds b once by now; the first exit empties it, and the two that follow must find
  // nothing to remove and do no harm.
  Exit(b, character);
  Exit(b, character);  // not listed any more: nothing
  Exit(a, character);
  Frames(1);
  ExpectNear(Requested(character), {0, 0, 0}, "on neither");
  EXPECT_TRUE(ListOf(character).empty());
  EXPECT_NE(AffectionOf(character), nullptr) << "kept for good";
}

TEST_F(Travelators, AnObjectWithTwoCollidersIsCarriedUntilBothHaveLeft) {
  // The walkway runs from z = -2 to 2; the object's second collider trails one unit behind the first.
  Walkway({0, 0, 0}, 0, 2, true);
  // Each collider raises its own enter, so the same walkway is listed twice for this one object.
  // That is what keeps it moving after the front collider has left.
  rt::Collider& front = Thing(0, 0);
  auto& back = front.Object().AddComponent<rt::BoxCollider>();
  back.size = rt::Vec3(0.5f);
  back.center = {0, 0, -1};
  Frames(2);
  ASSERT_EQ(ListOf(front).size(), 2u);

  float lastZ = At(front).z;
  bool singleSeen = false;
  // Two seconds at speed 2 would cover 4 units, more than the 3.25 needed for both colliders to
  // leave. The front one is out at 2 + 0.25, the trailing one a unit later, so for about 30 frames
  // a single entry does the carrying.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    if (ListOf(front).size() == 1) {
      singleSeen = true;
      EXPECT_GT(At(front).z, 2.25f - 0.05f) << "the front collider is out";
      EXPECT_GT(At(front).z, lastZ) << "still carried";
    }
    lastZ = At(front).z;
  }
  EXPECT_TRUE(singleSeen);
  EXPECT_TRUE(ListOf(front).empty());
  // It stops as its trailing collider leaves: 2 + 1 + a quarter, within a frame's carrying.
  EXPECT_NEAR(At(front).z, 3.25f, 2 * 2 * kDt);
}

TEST_F(Travelators, AGhostIsNeitherCarriedNorGivenAnAffection) {
  // Statistics for no level: the ghost keeps its made values, a speed of 0.
  GhostSettings statistics;
  Levels levels;
  testing::MakeRig(runtime, {&statistics, &levels});
  TriggerHandler& walkway = Walkway({0, 0, 0}, 0, 2, true);
  rt::SceneObject& ghost = runtime.CreateObject("Ghost");
  // The enemy layer is among those a live walkway reports, so the ghost does reach the walkway and
  // has to be turned down by IsAffected, not by the layers.
  ghost.SetLayer(kEnemyLayer);
  ghost.GetTransform().SetPosition({0.5f, 0.8f, 0.5f});
  auto& body = ghost.AddComponent<rt::SphereCollider>();
  body.isTrigger = true;
  body.radius = 0.38f;
  body.reportLayers = rt::LayerSet::None();
  ghost.AddComponent<GhostAI>();  // its rectangle is its own cell
  // The counterpart on the same walkway: its moving on shows that the walkway works while the
  // ghost stays put.
  rt::Collider& thing = Thing(-0.5f, 0.5f);

  EXPECT_FALSE(Of(walkway).IsAffected(body));
  EXPECT_TRUE(Of(walkway).IsAffected(thing));
  Frames(30);
  EXPECT_EQ(AffectionOf(body), nullptr);
  // Compared exactly: with a speed of 0 the ghost does not move by itself, so any change would
  // come from the walkway.
  EXPECT_EQ(At(body), (rt::Vec3{0.5f, 0.8f, 0.5f}));
  EXPECT_GT(At(thing).z, 1.0f);

  Exit(walkway, body);  // an exit of one that was never accepted changes nothing
  EXPECT_EQ(AffectionOf(body), nullptr);
}

TEST_F(Travelators, ASwitchedOffAffectionKeepsItsListButCarriesNothing) {
  TriggerHandler& a = Walkway({0, 0, 0}, 0, 2);
  TriggerHandler& b = Walkway({0, 0, 0}, 90, 1);
  rt::Collider& thing = Thing(0, 0);
  Frames(1);
  Enter(a, thing);
  Frames(1);
  TravelatorAffection* affection = AffectionOf(thing);
  ASSERT_NE(affection, nullptr);

  affection->SetEnabled(false);  // a frog in mid-jump
  // Enters and exits are still recorded while the affection is off. Were they ignored, the object
  // would be carried by a afterwards, though it has already left it.
  Enter(b, thing);
  Exit(a, thing);
  EXPECT_EQ(ListOf(thing), (std::vector<Travelator*>{&Of(b)}));
  const rt::Vec3 held = At(thing);
  Frames(10);
  EXPECT_EQ(At(thing), held);

  affection->SetEnabled(true);  // landed: carried by what it stands on now
  Frames(1);
  // It moves by b's speed for one frame, with nothing made up for the ten frames it was held.
  ExpectNear(At(thing) - held, rt::Vec3(1 * kDt, 0, 0), "carried by b", 1e-5f);
}

TEST_F(Travelators, TheAffectionGoesOnTheObjectThatCarriesTheColliderAndAnEmptyOneDoesNothing) {
  TriggerHandler& walkway = Walkway({0, 0, 0}, 0, 2);
  rt::Collider& thing = Thing(0, 0);
  // A child with its own collider, to tell the object that holds the collider from the parent
  // above it.
  rt::SceneObject& part = runtime.CreateObject("Part", &thing.Object());
  auto& partCollider = part.AddComponent<rt::SphereCollider>();
  partCollider.radius = 0.2f;

  Enter(walkway, partCollider);  // before the walkway's first frame nobody listens
  EXPECT_EQ(AffectionOf(partCollider), nullptr);
  Frames(1);
  Enter(walkway, partCollider);
  EXPECT_NE(AffectionOf(partCollider), nullptr);
  EXPECT_EQ(AffectionOf(thing), nullptr) << "not the parent";

  Exit(walkway, thing);  // no affection there: none is made by an exit
  EXPECT_EQ(AffectionOf(thing), nullptr);

  // One added by an object's own behaviour waits for its first walkway.
  rt::CharacterMover& character = Character(3, 3);
  // Added by hand and never entered into a walkway, so its list stays empty; the character stands
  // at (3, 3), clear of the walkway, and must neither be moved nor asked to move.
  character.Object().AddComponent<TravelatorAffection>();
  Frames(5);
  ExpectNear(Requested(character), {0, 0, 0}, "an empty list");
  EXPECT_NEAR(At(character).x, 3, 1e-4f);
  EXPECT_NEAR(At(character).z, 3, 1e-4f);
}

}  // namespace
}  // namespace gridblast

/*
 * Checks when trigger volumes report colliders entering and leaving. A logging component on each
 * volume appends a line per report to one log shared by the test, so the log shows both what was
 * reported and in what order. Tests change the scene, run frames to let the physics step, then
 * compare the whole log. Moving out gives an exit, while being destroyed, disabled or deactivated
 * inside gives none.
 */
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using rt::Vec3;
using Log = std::vector<std::string>;

namespace {

// Writes "<volume> enter|exit <other>" for every report that reaches its object.
class TriggerLog : public rt::Component {
 public:
  // Points at the log of the test fixture and must be set before the first report, since both
  // handlers dereference it.
  Log* log = nullptr;
  // Optional reaction that runs after the entry is logged, so a test can change the scene in the
  // middle of reporting.
  std::function<void(rt::Collider&)> onEnter;
  void OnTriggerEnter(rt::Collider& other) override {
    log->push_back(Object().Name() + " enter " + other.Object().Name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(rt::Collider& other) override {
    log->push_back(Object().Name() + " exit " + other.Object().Name());
  }
};

class Triggers : public PhysicsFixture {
 protected:
  Log log;

  // Adds a trigger box on layer 0 with a logger attached. The default size of 2 reaches 1 from the
  // centre along each axis.
  rt::BoxCollider& Volume(const std::string& name, Vec3 at, Vec3 size = Vec3(2),
                          rt::LayerSet reports = rt::LayerSet::All()) {
    auto& v = Box(name, at, size, 0, true);
    v.reportLayers = reports;
    v.Object().AddComponent<TriggerLog>().log = &log;
    return v;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame();
  }
  // Moves the object at once; reports follow only when a frame is run.
  static void Put(rt::Collider& c, Vec3 p) { c.Object().GetTransform().SetPosition(p); }
};

TEST_F(Triggers, EnterAndExitOncePerChange) {
  Volume("zone", {0, 0, 0});
  auto& ball = Sphere("ball", {5, 0, 0}, 0.25f);
  Frames(2);
  EXPECT_TRUE(log.empty());
  Put(ball, {0.5f, 0, 0});
  Frames(3);
  // Still inside: with radius 0.25 the ball spans 0.55 to 1.05 and the zone ends at 1, so no
  // second entry may appear.
  Put(ball, {0.8f, 0, 0});
  Frames(3);
  EXPECT_EQ(log, (Log{"zone enter ball"}));
  Put(ball, {5, 0, 0});
  Frames(3);
  EXPECT_EQ(log, (Log{"zone enter ball", "zone exit ball"}));
}

TEST_F(Triggers, ReportsOnlyItsLayers) {
  Volume("sight", {0, 0, 0}, Vec3(2), rt::LayerSet::Of(8));
  auto& zombie = Capsule("zombie", {0.5f, 0, 0}, 0.3f, 1, 3);
  Frames(2);
  EXPECT_TRUE(log.empty());
  // The zombie has not moved; changing to a layer the volume reports is enough to count as an
  // entry.
  zombie.Object().SetLayer(8);
  Frames(1);
  EXPECT_EQ(log, (Log{"sight enter zombie"}));
}

TEST_F(Triggers, NothingIsReportedWhileTimeStands) {
  Volume("zone", {0, 0, 0});
  auto& ball = Sphere("ball", {5, 0, 0}, 0.25f);
  Frames(1);
  // With time scale 0, frames run but the overlap must go unnoticed until time moves again.
  runtime.SetTimeScale(0);
  Put(ball, {0, 0, 0});
  Frames(5);
  EXPECT_TRUE(log.empty());
  runtime.SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(log, (Log{"zone enter ball"}));
}

// The tutorial's marked spot: a bomb that explodes on it vanishes without an exit.
TEST_F(Triggers, DestroyedInsideLeavesWithoutExit) {
  Volume("spot", {0, 0, 0});
  // The bomb is a trigger as well but carries no logger, so only the spot's side of the pair
  // reaches the log.
  auto& bomb = Sphere("bomb", {0, 0, 0}, 0.3f, 0, true);
  Frames(1);
  runtime.Destroy(bomb.Object());
  Frames(3);
  EXPECT_EQ(log, (Log{"spot enter bomb"}));
  auto& next = Sphere("bomb2", {0, 0, 0}, 0.3f, 0, true);
  Frames(1);
  EXPECT_EQ(log, (Log{"spot enter bomb", "spot enter bomb2"}));
  (void)next;
}

TEST_F(Triggers, DeactivatedOrDisabledInsideLeavesSilentlyAndEntersAgain) {
  Volume("zone", {0, 0, 0});
  auto& ball = Sphere("ball", {0, 0, 0}, 0.25f);
  Frames(1);
  ball.Object().SetActive(false);
  Frames(2);
  ball.Object().SetActive(true);
  Frames(2);
  ball.SetEnabled(false);
  Frames(2);
  ball.SetEnabled(true);
  Frames(2);
  // One entry at the start, one after reactivating and one after enabling; neither departure
  // leaves an exit.
  EXPECT_EQ(log, (Log{"zone enter ball", "zone enter ball", "zone enter ball"}));
  // Gone and back between two steps still counts as entering again.
  ball.Object().SetActive(false);
  ball.Object().SetActive(true);
  Frames(1);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(Triggers, VolumeSwitchedOffForgetsWhatIsInside) {
  auto& zone = Volume("zone", {0, 0, 0});
  Sphere("ball", {0, 0, 0}, 0.25f);
  Frames(1);
  // Switching the volume off drops its record of the ball, so the ball, which never moved, enters
  // anew when the volume returns.
  zone.SetEnabled(false);
  Frames(1);
  zone.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(log, (Log{"zone enter ball", "zone enter ball"}));
}

TEST_F(Triggers, VolumeMadeSolidForgetsWhatIsInside) {
  auto& zone = Volume("zone", {0, 0, 0});
  Sphere("ball", {0, 0, 0}, 0.25f);
  Frames(1);
  zone.isTrigger = false;
  Frames(1);
  zone.isTrigger = true;
  Frames(1);
  EXPECT_EQ(log, (Log{"zone enter ball", "zone enter ball"}))
      << "no exit while solid, an entry once a volume again";
}

// Colliders leaving in numbers (a blast through a row of boxes, a scene coming down) leave the rest as
// they were: every volume keeps what it holds, and a later edit of a remaining collider still counts.
TEST_F(Triggers, ManyLeavingTogetherLeaveTheRestInPlace) {
  std::vector<rt::BoxCollider*> boxes;
  // The row runs from x 0 to 78 at y 5, well above both volumes, so none of the boxes is inside
  // one at first.
  for (int i = 0; i < 40; ++i) boxes.push_back(&Box("box" + std::to_string(i), {2.0f * i, 5, 0}, Vec3(1)));
  auto& zone = Volume("zone", {0, 0, 0});
  Sphere("ball", {0, 0, 0}, 0.25f);
  auto& far = Volume("far", {79, 0, 0});
  Frames(1);
  for (int i = 0; i < 40; i += 2) runtime.Destroy(boxes[i]->Object());
  Frames(1);
  // Every second box is destroyed, leaving 20, plus the zone, the ball and "far".
  EXPECT_EQ(world.ColliderCount(), 20u + 3);
  // Box 39 survives because its index is odd. It stands at x 78 and now spans y -1 to 11, which
  // overlaps "far" from x 78 to 78.5.
  boxes[39]->size = {1, 12, 1};  // now reaches down into "far"
  Frames(1);
  zone.Object().GetTransform().SetPosition({30, 0, 0});
  Frames(1);
  EXPECT_EQ(log, (Log{"zone enter ball", "far enter box39", "zone exit ball"}));
  (void)far;
}

TEST_F(Triggers, RestingAtExactContactDoesNotCount) {
  // The zone reaches 0.5 from its centre, and each neighbour's surface lies exactly there: 1 - 0.5
  // for the crate, 0.75 - 0.25 for the ball, 1 - 0.5 for the pillar.
  Volume("zone", {0, 0, 0}, Vec3(1));
  Box("crate", {1, 0, 0}, Vec3(1));        // face to face
  Sphere("ball", {0, 0.75f, 0}, 0.25f);    // resting on top
  Capsule("pillar", {0, 0, -1}, 0.5f, 1);  // touching the back
  Frames(10);
  EXPECT_TRUE(log.empty());
}

TEST_F(Triggers, ReportsReachEveryComponentOfTheVolumeButNotItsOwnColliders) {
  auto& zone = Volume("zone", {0, 0, 0});
  zone.Object().AddComponent<rt::SphereCollider>();  // a solid collider of the volume's own object
  auto& second = zone.Object().AddComponent<TriggerLog>();
  second.log = &log;
  second.SetEnabled(false);  // reports reach disabled components as well
  Sphere("ball", {0.5f, 0, 0}, 0.25f);
  Frames(1);
  // Both loggers write the same text, so two equal lines mean that each was called once for the
  // ball.
  EXPECT_EQ(log, (Log{"zone enter ball", "zone enter ball"}));
}

// Every pair of shapes, the other one deep inside the volume, half in, and just apart.
TEST_F(Triggers, EveryShapePairEntersAndExits) {
  // Here size is the full width for each kind, so the distances along x hold for all nine pairs.
  // Capsules are 1.5 times as tall as wide.
  auto make = [&](char kind, const std::string& name, Vec3 at, float size, bool trigger) -> rt::Collider& {
    if (kind == 'b') return Box(name, at, Vec3(size), 0, trigger);
    if (kind == 's') return Sphere(name, at, size / 2, 0, trigger);
    return Capsule(name, at, size / 2, size * 1.5f, 0, trigger);
  };
  for (char v : {'b', 's', 'c'})
    for (char o : {'b', 's', 'c'}) {
      SCOPED_TRACE(testing::Message() << "volume " << v << ", other " << o);
      auto& volume = make(v, "zone", {0, 0, 0}, 4, true);
      volume.Object().AddComponent<TriggerLog>().log = &log;
      auto& other = make(o, "thing", {0.3f, 0.2f, 0.1f}, 0.5f, false);
      Frames(1);
      // The volume's surface is at x 2 and the thing spans 1.65 to 2.15, so it is still inside and
      // nothing new is logged.
      Put(other, {1.9f, 0, 0});  // half in
      Frames(1);
      Put(other, {2.3f, 0, 0});  // apart by 0.05
      Frames(1);
      EXPECT_EQ(log, (Log{"zone enter thing", "zone exit thing"}));
      log.clear();
      // Each round reuses the same place and names, so a volume left active would report the next
      // round's thing as well.
      volume.Object().SetActive(false);
      other.Object().SetActive(false);
    }
}

TEST_F(Triggers, TriggersReportOtherTriggers) {
  Volume("spot", {0, 0, 0});
  Sphere("bomb", {0, 0, 0}, 0.3f, 0, true);
  Frames(1);
  EXPECT_EQ(log, (Log{"spot enter bomb"}));
}

TEST_F(Triggers, MovingFromOneVolumeToTheNextExitsFirst) {
  Volume("a", {0, 0, 0});
  Volume("b", {3, 0, 0});
  auto& ball = Sphere("ball", {0, 0, 0}, 0.25f);
  Frames(1);
  Put(ball, {3, 0, 0});
  Frames(1);
  // The jump happens within one frame, so the exit and the entry come from the same step and their
  // order is what is tested.
  EXPECT_EQ(log, (Log{"a enter ball", "a exit ball", "b enter ball"}));
}

TEST_F(Triggers, ParentMoveCarriesAChildIn) {
  Volume("zone", {0, 0, 0});
  auto& carrier = Object("carrier", {6, 0, 0});
  Object("rider", {6, 0, 0}, 0, &carrier).AddComponent<rt::SphereCollider>().radius = 0.25f;
  Frames(1);
  // Only the parent is moved; the rider keeps its offset of zero and lands in the zone with it.
  carrier.GetTransform().SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(log, (Log{"zone enter rider"}));
}

TEST_F(Triggers, ReceiverMayDeactivateWhatEntered) {
  // Both volumes report layer 2 only. They overlap and sit on layer 0, so otherwise they would
  // report each other.
  auto& a = Volume("a", {0, 0, 0}, Vec3(2), rt::LayerSet::Of(2));
  Volume("b", {0.5f, 0, 0}, Vec3(2), rt::LayerSet::Of(2));
  auto& ball = Sphere("ball", {0.2f, 0, 0}, 0.25f, 2);
  // Deactivates the ball while a's entry is being delivered, before b's turn. The entry still due
  // to b must then be dropped.
  a.Object().GetComponent<TriggerLog>()->onEnter = [](rt::Collider& other) {
    other.Object().SetActive(false);
  };
  Frames(2);
  EXPECT_EQ(log, (Log{"a enter ball"})) << "b never saw the ball, which was gone before its report";
  ball.Object().SetActive(true);
  // With the reaction removed the ball stays active, so both volumes now report it, a first.
  a.Object().GetComponent<TriggerLog>()->onEnter = nullptr;
  Frames(1);
  EXPECT_EQ(log, (Log{"a enter ball", "a enter ball", "b enter ball"}));
}

}  // namespace

#include <gtest/gtest.h>

#include "game/foundation/TriggerHandler.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/SphereCollider.h"

namespace {

// Subscribes to the relay on its own object at its first frame, as bonuses and enemies do.
class FirstFrameListener : public rt::Component {
 public:
  int entered = 0;
  void OnStart() override {
    GetComponent<gridblast::TriggerHandler>()->OnEnter.Add([this](rt::Collider&) { ++entered; });
  }
};

// A collider that already stands in a volume when both are created is reported to a listener that
// subscribes at its first frame: the first-frame steps run before the physics step.
TEST(TriggerHandler, AContactThatExistsFromTheStartReachesAFirstFrameSubscriber) {
  rt::Runtime runtime;
  rt::PhysicsWorld world(runtime);
  auto& volume = runtime.CreateObject("Volume");
  auto& trigger = volume.AddComponent<rt::SphereCollider>();
  trigger.isTrigger = true;
  volume.AddComponent<gridblast::TriggerHandler>();
  auto& listener = volume.AddComponent<FirstFrameListener>();
  runtime.CreateObject("Visitor").AddComponent<rt::SphereCollider>().radius = 0.3f;

  runtime.Frame();
  EXPECT_EQ(listener.entered, 1);
  runtime.Frame();
  EXPECT_EQ(listener.entered, 1) << "one report per change";
}

}  // namespace

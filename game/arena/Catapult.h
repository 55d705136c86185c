#pragma once
#include "game/arena/IEventRiser.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"

namespace rt {
class Animator;
}

namespace gridblast {

// A launch pad. Something stepping onto it starts one cycle: a wait, the launch (its "Play" state and
// OnEvent), the throw of everything of the trap layers standing on it `distance` forward along a high
// arc, and a rest before it can fire again.
class Catapult : public rt::Component, public IEventRiser {
 public:
  static constexpr float kPadHalfSize = 0.4f;

  float distance = 0;        // throw distance along the forward direction, units
  float beforeJumpTime = 0;  // from the first entry to the launch, seconds
  float afterJumpTime = 0;   // rest after the launch, seconds
  rt::LayerSet trapLayer;    // the layers of what is thrown
  rt::Ref<rt::Animator> animator;
  rt::RoutineHandle jumpRoutine;
  rt::Event<> OnEvent;  // raised at each launch

  // Where a load lands from here, at the given height.
  rt::Vec3 TargetFor(float height) const;

  rt::Subscription SubscribeOnEvent(std::function<void()> callback) override {
    return OnEvent.Subscribe(std::move(callback));
  }

  void OnDrawDebugShapes() override;

 protected:
  void OnStart() override;
  void OnTriggerEnter(rt::Collider& other) override;

 private:
  rt::Routine JumpRoutine();
};

}  // namespace gridblast

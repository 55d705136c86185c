#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace gridblast {

// Starts the particle effect on its own object whenever an event riser (a catapult) raises its event.
class EventRiserBinder : public rt::Component {
 public:
  rt::Ref<rt::Component> eventRiser;  // a component that announces its moments (IEventRiser)

  // The editor's check: the reference becomes the first event riser on the object it names, or nothing.
  void OnEdit() override;

 protected:
  void OnStart() override;

 private:
  rt::Subscription launch_;
};

}  // namespace gridblast

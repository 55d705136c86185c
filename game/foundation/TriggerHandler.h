#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"

namespace rt {
class Collider;
}

namespace gridblast {

// Relays the trigger contacts of its own object as two events, so that one component can listen to
// several trigger volumes on child objects (an enemy's sight and near volumes, a tutorial's bomb spot).
class TriggerHandler : public rt::Component {
 public:
  rt::Event<rt::Collider&> OnEnter;  // another collider entered this object's trigger volume
  rt::Event<rt::Collider&> OnExit;   // another collider left it

  // Makes the collider on this object a trigger, so that a relay placed on an object always works as a
  // trigger volume.
  void OnEdit() override;
  // Refuses a relay whose collider is solid: in play its volume would never report anything.
  bool Validate(std::string& error) const override;

 protected:
  void OnTriggerEnter(rt::Collider& other) override;
  void OnTriggerExit(rt::Collider& other) override;
};

}  // namespace gridblast

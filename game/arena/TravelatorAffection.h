#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace gridblast {

class SmartCharacterController;
class Travelator;

// Carries its object along the travelators it stands on. The first walkway entered carries it in full,
// whatever the others say; when that one is left, the next in order of entry takes over. A character
// is carried through its character motion (so it still collides); anything else is moved directly.
// Added by the first travelator the object enters and never removed; switched off, it still keeps its
// list and only stops carrying (a frog in mid-jump).
class TravelatorAffection : public rt::Component {
 public:
  // Pull towards the centre line, as a share of the walkway's speed, beyond kCentreDeadZone units off it.
  static constexpr float kCentrePull = 0.3f;
  static constexpr float kCentreDeadZone = 0.1f;

  std::vector<rt::Ref<Travelator>> affectedBy;  // in order of entry; one walkway may stand in it twice
  rt::Ref<SmartCharacterController> controller;

  Travelator* First() const;
  void AddAffection(Travelator& travelator);
  // Removes the first entry of `travelator`; nothing when it is not listed.
  void RemoveAffecion(Travelator& travelator);
  // The velocity the first walkway gives this object now (zero with none).
  rt::Vec3 CarryVelocity() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace gridblast

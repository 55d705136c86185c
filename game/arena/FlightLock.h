#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"

namespace rt {
class SceneObject;
}

namespace gridblast {

// What a thrown or jumping object cannot do in the air: walk (its character motion), plant bombs, or
// act as a frog. Saves the first component of each of those types on the object, switches them off for
// the flight and on again at the landing, whatever state they had before.
class FlightLock {
 public:
  // The component types switched off, in this order: SmartCharacterController, BombPaster, FrogAI.
  void SaveComponents(rt::SceneObject& object);
  void SwitchOff();
  void SwitchOn();

 private:
  std::vector<rt::Ref<rt::Component>> components_;
};

// One frame's step of a flight along a height curve: the ground point under the object moves straight
// towards `target` (all three coordinates, from height 0) by at most `maxStep`, and the height comes
// from the curve. With the target above the ground the last stretch is covered in ever smaller steps.
rt::Vec3 FlightStep(rt::Vec3 position, rt::Vec3 target, float maxStep, float height);

}  // namespace gridblast

/*
 * Gathers velocity requests through SimpleMove and, in the late update, turns their sum plus
 * gravity into a single displacement for the mover on the same object.
 */
#include "game/player/SmartCharacterController.h"

#include "runtime/content/Reflect.h"
#include "runtime/core/Time.h"
#include "runtime/physics/CharacterMover.h"
#include "runtime/physics/Physics.h"

namespace gridblast {

void SmartCharacterController::SimpleMove(rt::Vec3 direction) {
  simpleVectors += direction;
}

void SmartCharacterController::OnEnable() {
  simpleVectors = rt::Vec3(0);
}

void SmartCharacterController::OnStart() {
  if (auto* mover = GetComponent<rt::CharacterMover>()) controller = mover->SelfAs<rt::CharacterMover>();
}

void SmartCharacterController::OnLateUpdate() {
  rt::Vec3 step = (simpleVectors + rt::Physics::Gravity()) * rt::Time::DeltaTime();
  // Emptied even when there is no mover, so old requests cannot pile up.
  simpleVectors = rt::Vec3(0);
  if (auto* mover = controller.Get()) mover->Move(step);
}

RT_COMPONENT(SmartCharacterController) {}

}  // namespace gridblast

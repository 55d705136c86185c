/*
 * Passes the trigger contacts of its object on to the subscribers of two events. The collider's
 * setup is covered twice: OnEdit turns it into a trigger, and Validate refuses one that is still
 * solid.
 */
#include "game/foundation/TriggerHandler.h"

#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"
#include "runtime/physics/Collider.h"

namespace gridblast {

void TriggerHandler::OnEdit() {
  if (auto* collider = GetComponent<rt::Collider>()) collider->isTrigger = true;
}

bool TriggerHandler::Validate(std::string& error) const {
  auto* collider = GetComponent<rt::Collider>();
  // An object with no collider of its own passes.
  if (!collider || collider->isTrigger) return true;
  error = "the relay's collider is solid: mark it \"isTrigger\": true, or its volume reports nothing";
  return false;
}

void TriggerHandler::OnTriggerEnter(rt::Collider& other) {
  if (!OnEnter.Empty()) OnEnter.Invoke(other);
}

void TriggerHandler::OnTriggerExit(rt::Collider& other) {
  if (!OnExit.Empty()) OnExit.Invoke(other);
}

RT_COMPONENT(TriggerHandler) {}

}  // namespace gridblast

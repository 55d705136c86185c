/*
 * Turns trigger entries and exits into list changes on the touched object: an entry adds this
 * walkway to the object's TravelatorAffection, creating one if needed, and an exit takes it out
 * again. It moves nothing itself; the affection reads the walkway's speed and transform.
 */
#include "game/arena/Travelator.h"

#include <algorithm>

#include "game/arena/TravelatorAffection.h"
#include "game/enemies/GhostAI.h"
#include "game/foundation/TriggerHandler.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/Collider.h"

namespace gridblast {

Travelator::Travelator() : _ignoredByTravelator{typeid(GhostAI)} {}

bool Travelator::IsAffected(const rt::Collider& collider) const {
  // The typeid of the dereferenced component is its exact runtime type, so a class derived from a
  // listed type does not match.
  for (const auto& c : collider.Object().Components())
    if (std::find(_ignoredByTravelator.begin(), _ignoredByTravelator.end(), std::type_index(typeid(*c))) !=
        _ignoredByTravelator.end())
      return false;
  return true;
}

void Travelator::OnStart() {
  auto* relay = GetComponent<TriggerHandler>();
  if (!relay) return;
  // Both callbacks check this reference first, since the relay may still call them after the
  // walkway component is gone.
  rt::Ref<Travelator> self = SelfAs<Travelator>();
  relay->OnEnter.Add([self](rt::Collider& c) {
    if (Travelator* t = self.Get()) t->OnEnter(c);
  });
  relay->OnExit.Add([self](rt::Collider& c) {
    if (Travelator* t = self.Get()) t->OnExit(c);
  });
}

void Travelator::OnEnter(rt::Collider& collider) {
  if (!IsAffected(collider)) return;
  // The object that carries the collider, not a parent of it: each collider counts on its own.
  rt::SceneObject& o = collider.Object();
  auto* affection = o.GetComponent<TravelatorAffection>();
  // A component left from an earlier walkway is reused, so its order of entry carries on.
  if (!affection) affection = &o.AddComponent<TravelatorAffection>();
  affection->AddAffection(*this);
}

void Travelator::OnExit(rt::Collider& collider) {
  // No filter is needed here: an object without an affection is passed over, and removing an
  // unlisted walkway changes nothing.
  if (auto* affection = collider.Object().GetComponent<TravelatorAffection>())
    affection->RemoveAffecion(*this);
}

RT_COMPONENT(Travelator) {
  f.Field("speed", &Travelator::speed);
}

}  // namespace gridblast

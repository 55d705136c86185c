/*
 * Keeps the walkways its object is on in order of entry and, each frame, moves the object by the
 * velocity of the first one that still exists. Travelator adds and removes the entries;
 * CarryVelocity turns the chosen walkway's direction, position and speed into a velocity.
 */
#include "game/arena/TravelatorAffection.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/arena/Travelator.h"
#include "game/player/SmartCharacterController.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

namespace gridblast {

Travelator* TravelatorAffection::First() const {
  // A walkway destroyed while something stood on it leaves no exit behind: it no longer counts.
  for (const auto& t : affectedBy)
    if (Travelator* travelator = t.Get()) return travelator;
  return nullptr;
}

void TravelatorAffection::AddAffection(Travelator& travelator) {
  affectedBy.push_back(travelator.SelfAs<Travelator>());
}

// Only one entry goes per call: a walkway listed twice, through two colliders on the object, still
// carries it after the first exit.
void TravelatorAffection::RemoveAffecion(Travelator& travelator) {
  auto it = std::find_if(affectedBy.begin(), affectedBy.end(),
                         [&](const auto& t) { return t.Get() == &travelator; });
  if (it != affectedBy.end()) affectedBy.erase(it);
}

void TravelatorAffection::OnStart() {
  // Looked up once, at the first frame; without a controller the object is moved by its position.
  if (auto* c = GetComponent<SmartCharacterController>()) controller = c->SelfAs<SmartCharacterController>();
}

rt::Vec3 TravelatorAffection::CarryVelocity() const {
  Travelator* t = First();
  if (!t) return rt::Vec3(0);
  const rt::Transform& walkway = t->GetTransform();
  rt::Vec3 f = glm::normalize(walkway.Forward());
  rt::Vec3 r = glm::normalize(walkway.Right());
  rt::Vec3 o = Position() - walkway.Position();
  // Back towards the centre line, at a fixed share of the speed, once clearly off it.
  rt::Vec3 c = -glm::dot(o, r) * r;
  c = glm::dot(c, c) > kCentreDeadZone * kCentreDeadZone ? glm::normalize(c) * kCentrePull : rt::Vec3(0);
  return (f + c) * t->speed;
}

void TravelatorAffection::OnUpdate() {
  // Off all walkways the controller is not called at all, not even with a zero velocity.
  if (!First()) return;
  rt::Vec3 v = CarryVelocity();
  // The controller is given a velocity per second, while the direct move has to scale it by the
  // frame time itself.
  if (SmartCharacterController* c = controller.Get())
    c->SimpleMove(v);
  else
    SetPosition(Position() + v * rt::Time::DeltaTime());
}

RT_COMPONENT(TravelatorAffection) {}

}  // namespace gridblast

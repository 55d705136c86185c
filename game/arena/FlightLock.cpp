/*
 * Keeps the list of components to suspend in flight, and computes each frame's flight position.
 */
#include "game/arena/FlightLock.h"

#include "game/bombs/BombPaster.h"
#include "game/enemies/FrogAI.h"
#include "game/player/SmartCharacterController.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {
namespace {
template <class T>
void SaveFirst(rt::SceneObject& object, std::vector<rt::Ref<rt::Component>>& into) {
  if (T* c = object.GetComponent<T>()) into.push_back(c->Self());
}
}  // namespace

// Call this before SwitchOff; both switches walk the saved list. Entries are appended, not
// replaced.
void FlightLock::SaveComponents(rt::SceneObject& object) {
  SaveFirst<SmartCharacterController>(object, components_);
  SaveFirst<BombPaster>(object, components_);
  SaveFirst<FrogAI>(object, components_);
}

void FlightLock::SwitchOff() {
  for (auto& c : components_)
    if (rt::Component* component = c.Get()) component->SetEnabled(false);
}

void FlightLock::SwitchOn() {
  for (auto& c : components_)
    if (rt::Component* component = c.Get()) component->SetEnabled(true);
}

rt::Vec3 FlightStep(rt::Vec3 position, rt::Vec3 target, float maxStep, float height) {
  // The step is spent in three dimensions: from (0, 0, 0) to (3, 4, 0) with maxStep 1, q is (0.6,
  // 0.8, 0), so the ground advance is 0.6.
  rt::Vec3 q = rt::MoveTowards(rt::Vec3(position.x, 0, position.z), target, maxStep);
  return {q.x, height, q.z};
}

}  // namespace gridblast

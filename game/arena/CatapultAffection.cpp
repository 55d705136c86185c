#include "game/arena/CatapultAffection.h"

#include <glm/geometric.hpp>

#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"

namespace gridblast {

void CatapultAffection::OnStart() {
  // A second throw of the same object leaves at once; of two made in one launch, one stays.
  for (CatapultAffection* other : Object().GetComponents<CatapultAffection>())
    if (other != this && !other->leaving_) {
      leaving_ = true;
      Object().Owner().Destroy(*this);
      return;
    }
  start = Position();
  // The arc ends at the target's height, not the start's: an object whose height changed between the
  // launch and this frame still lands, instead of hanging in the air with its controls off.
  curve = rt::Curve({{0, start.y, 0, 10}, {allTime / 2, height, 0, 0}, {allTime, targetPos.y, -10, 0}});
  lock.SaveComponents(Object());
  lock.SwitchOff();
  flying_ = true;
}

void CatapultAffection::OnUpdate() {
  if (!flying_) return;
  // Whatever its length, a flight takes allTime: only the horizontal speed differs.
  time += rt::Time::DeltaTime();
  float span = glm::distance(start, targetPos);
  SetPosition(
      FlightStep(Position(), targetPos, span * rt::Time::DeltaTime() / allTime, curve.Evaluate(time)));
  if (glm::distance(Position(), targetPos) >= kSamePosition) return;
  lock.SwitchOn();
  flying_ = false;
  Object().Owner().Destroy(*this);
}

RT_COMPONENT(CatapultAffection) {}

}  // namespace gridblast

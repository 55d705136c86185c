/*
 * Runs the jump as one routine: it snaps the target to a cell centre, derives speed and height
 * curve from the distance, then moves the object each frame until it arrives, holding the flight
 * lock meanwhile.
 */
#include "game/arena/JumpMover.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "runtime/content/Reflect.h"
#include "runtime/core/Curve.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"

namespace gridblast {

void JumpMover::OnStart() {
  StartRoutine(Jump());
}

rt::Routine JumpMover::Jump() {
  targetPos.x = std::floor(targetPos.x) + 0.5f;
  targetPos.z = std::floor(targetPos.z) + 0.5f;
  float d = glm::distance(Position(), targetPos);
  float speed = kSpeedFactor * std::sqrt(d);
  // At 4 units the speed is 6 and the flight lasts about 0.67 seconds; a zero distance gives zero
  // speed, which must not be divided by.
  float total = speed > 0 ? d / speed : 0;
  float y0 = Position().y;
  // The middle key: the mean of half the distance and of the start and end heights.
  rt::Curve curve({{0, y0, 0, 10},
                   {total / 2, (d / 2 + (y0 + targetPos.y) / 2) / 2, 0, 0},
                   {total, targetPos.y, -10, 0}});
  float time = 0;
  lock.SaveComponents(Object());
  lock.SwitchOff();
  while (glm::distance(Position(), targetPos) >= kSamePosition) {
    time += rt::Time::DeltaTime();
    SetPosition(FlightStep(Position(), targetPos, speed * rt::Time::DeltaTime(), curve.Evaluate(time)));
    co_await rt::NextFrame{};
  }
  // The lock is a member, so it has to be released before this component is destroyed.
  lock.SwitchOn();
  Object().Owner().Destroy(*this);
}

RT_COMPONENT(JumpMover) {}

}  // namespace gridblast

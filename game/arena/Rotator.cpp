/*
 * Turns its object a little each frame, scaling the speed by the frame time so the rate does not
 * depend on the frame rate.
 */
#include "game/arena/Rotator.h"

#include "runtime/content/Reflect.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

namespace gridblast {

void Rotator::OnUpdate() {
  GetTransform().RotateAroundUp(speed * rt::Time::DeltaTime());
}

RT_COMPONENT(Rotator) {
  f.Field("speed", &Rotator::speed);
}

}  // namespace gridblast

/*
 * Turns its object a little further each frame, in proportion to the frame time.
 */
#include "game/progression/PortalSpin.h"

#include "runtime/content/Reflect.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

namespace gridblast {

void PortalSpin::OnUpdate() {
  rt::Transform& t = GetTransform();
  // At 30 degrees per second, a frame of 0.02 s adds 0.6 degrees.
  t.SetLocalRotation(t.LocalRotation() * rt::YawRotation(degreesPerSecond * rt::Time::DeltaTime()));
}

RT_COMPONENT(PortalSpin) {
  f.Field("degreesPerSecond", &PortalSpin::degreesPerSecond);
}

}  // namespace gridblast

/*
 * Remembers the object's scale at the first frame and from then on sets the scale to that base
 * times a sine factor of the elapsed game time.
 */
#include "game/arena/Pulser.h"

#include <cmath>
#include <numbers>

#include "runtime/content/Reflect.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

namespace gridblast {

rt::Vec3 Pulser::FactorAt(float seconds) const {
  // The phase is wrapped before the sine, so long-lived objects keep their precision.
  float cycle = std::fmod(frequency * seconds + phase, 1.0f);
  // A quarter of the way through a cycle the sine is 1, so an amplitude of 0.1 gives a factor of
  // 1.1; at three quarters it is 0.9.
  return rt::Vec3(1) + amplitude * std::sin(2 * std::numbers::pi_v<float> * cycle);
}

void Pulser::OnStart() {
  base_ = GetTransform().LocalScale();
  elapsed_ = 0;
  GetTransform().SetLocalScale(base_ * FactorAt(0));
}

void Pulser::OnUpdate() {
  elapsed_ += rt::Time::DeltaTime();
  // Dropping whole periods leaves the phase unchanged and keeps the number small; the guard avoids
  // dividing by zero.
  if (frequency > 0) elapsed_ = std::fmod(elapsed_, 1.0f / frequency);
  // Scales the stored base, not the current scale, so the factors do not build up.
  GetTransform().SetLocalScale(base_ * FactorAt(elapsed_));
}

RT_COMPONENT(Pulser) {
  f.Field("amplitude", &Pulser::amplitude);
  f.Field("frequency", &Pulser::frequency);
  f.Field("phase", &Pulser::phase);
}

}  // namespace gridblast

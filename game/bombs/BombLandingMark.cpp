#include "game/bombs/BombLandingMark.h"

#include <cmath>

#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

namespace gridblast {

void BombLandingMark::OnUpdate() {
  if (!bomb) {
    Object().Owner().Destroy(Object());
    return;
  }
  time_ += rt::Time::DeltaTime();
  // A beat that quickens: three a second at first, six after two seconds.
  float rate = 3.0f + 1.5f * std::min(time_, 2.0f);
  float pulse = 0.85f + 0.15f * std::sin(time_ * rate * 6.2831853f);
  GetTransform().SetLocalScale({pulse, 1, pulse});
}

RT_COMPONENT(BombLandingMark) {}

}  // namespace gridblast

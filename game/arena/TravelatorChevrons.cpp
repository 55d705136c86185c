#include "game/arena/TravelatorChevrons.h"

#include <cmath>

#include "game/arena/Travelator.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

namespace gridblast {

void TravelatorChevrons::OnUpdate() {
  auto* walkway = Object().GetComponentInParent<Travelator>();
  if (!walkway || length <= 0) return;
  // Local z runs along the walkway; the chevrons keep their spacing and re-enter at the far end.
  float step = walkway->speed * rt::Time::DeltaTime();
  float half = length / 2;
  for (rt::SceneObject* chevron : Object().Children()) {
    rt::Vec3 p = chevron->GetTransform().LocalPosition();
    p.z = std::fmod(p.z + step + half, length);
    if (p.z < 0) p.z += length;
    p.z -= half;
    chevron->GetTransform().SetLocalPosition(p);
  }
}

RT_COMPONENT(TravelatorChevrons) {
  f.Field("length", &TravelatorChevrons::length);
}

}  // namespace gridblast

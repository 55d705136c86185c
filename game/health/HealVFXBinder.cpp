#include "game/health/HealVFXBinder.h"

#include "game/health/Health.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/ParticleSystem.h"

namespace gridblast {

void HealVFXBinder::OnStart() {
  if (auto* health = GetComponent<Health>()) {
    // The listener holds the effect itself, not this component, which is gone after this frame.
    rt::Ref<rt::ParticleSystem> effect = VFX;
    health->OnHeal.Add([effect](int) {
      if (rt::ParticleSystem* ps = effect.Get()) ps->Play();
    });
  }
  Object().Owner().Destroy(*this);
}

RT_COMPONENT(HealVFXBinder) {
  f.Field("VFX", &HealVFXBinder::VFX);
}

}  // namespace gridblast

#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class ParticleSystem;
}

namespace gridblast {

// Plays an effect at every heal of its object's Health. It hooks the effect up at its first frame and
// then removes itself: the subscription stays with the Health for as long as that lives.
class HealVFXBinder : public rt::Component {
 public:
  rt::Ref<rt::ParticleSystem> VFX;

 protected:
  void OnStart() override;
};

}  // namespace gridblast

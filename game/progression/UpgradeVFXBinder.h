#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace rt {
class ParticleSystem;
}

namespace gridblast {

// Plays an effect whenever the health, power or area upgrade changes. The upgrade records outlive
// levels, so it leaves their events when disabled.
class UpgradeVFXBinder : public rt::Component {
 public:
  rt::Ref<rt::ParticleSystem> ps;

  // Plays the effect; the new value is not needed.
  void PlayEffect(int x);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<rt::Subscription> upgrades_;
};

}  // namespace gridblast

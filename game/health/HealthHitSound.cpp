/*
 * Hooks a randomly drawn hit sound onto the damage event of the Health on the same object.
 */
#include "game/health/HealthHitSound.h"

#include "game/foundation/OneShotSound.h"
#include "game/health/Health.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Random.h"

namespace gridblast {

void HealthHitSound::OnStart() {
  auto* health = GetComponent<Health>();
  if (!health) return;
  // The listener stays with the Health, so it holds a handle and does nothing once this component
  // is gone.
  rt::Ref<HealthHitSound> self = SelfAs<HealthHitSound>();
  health->onDamage.Add([self](int) {
    if (HealthHitSound* sound = self.Get()) sound->PlayHitSound();
  });
}

void HealthHitSound::PlayHitSound() {
  // An empty list has no index to draw.
  if (hitVariants.empty()) return;
  int i = rt::Random::Range(0, static_cast<int>(hitVariants.size()));
  PlayOneShot(hitVariants[static_cast<std::size_t>(i)], Position(), "HitSound");
}

RT_COMPONENT(HealthHitSound) {
  f.Field("hitVariants", &HealthHitSound::hitVariants);
  f.Operation("PlayHitSound", &HealthHitSound::PlayHitSound);
}

}  // namespace gridblast

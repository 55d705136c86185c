#include "game/health/HealthHitSound.h"

#include "game/health/Health.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"

namespace gridblast {

void HealthHitSound::OnStart() {
  auto* health = GetComponent<Health>();
  if (!health) return;
  rt::Ref<HealthHitSound> self = SelfAs<HealthHitSound>();
  health->onDamage.Add([self](int) {
    if (HealthHitSound* sound = self.Get()) sound->PlayHitSound();
  });
}

void HealthHitSound::PlayHitSound() {
  if (hitVariants.empty()) return;
  rt::Runtime& runtime = Object().Owner();
  rt::SceneObject& carrier = runtime.CreateObject("HitSound");
  carrier.GetTransform().SetPosition(Position());
  auto& source = carrier.AddComponent<rt::AudioSource>();
  int i = rt::Random::Range(0, static_cast<int>(hitVariants.size()));
  rt::AudioClip* clip = hitVariants[static_cast<std::size_t>(i)];
  if (clip) {
    source.clip = clip;
    source.Play();
  }
  runtime.Destroy(carrier, clip ? clip->Length() : 0.0f);
}

RT_COMPONENT(HealthHitSound) {
  f.Field("hitVariants", &HealthHitSound::hitVariants);
  f.Operation("PlayHitSound", &HealthHitSound::PlayHitSound);
}

}  // namespace gridblast

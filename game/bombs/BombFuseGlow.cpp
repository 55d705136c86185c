#include "game/bombs/BombFuseGlow.h"

#include <cmath>
#include <numbers>

#include "game/bombs/FuseProgress.h"
#include "game/foundation/BombSettings.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Time.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"

namespace gridblast {

float BombFuseGlow::Strength(float cycles, float progress) {
  float pulse = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * std::fmod(cycles, 1.0f));
  // A fresh bomb only glimmers; one about to blow flashes at full strength.
  return pulse * (0.5f + 0.5f * progress);
}

void BombFuseGlow::OnUpdate() {
  float fuse = bombSettings ? bombSettings->timeToExplosion : 0.0f;
  float dt = rt::Time::DeltaTime();
  float progress = FuseProgress(elapsed_, fuse);
  cycles_ = std::fmod(cycles_ + dt * (slowRate + (fastRate - slowRate) * progress), 1.0f);
  elapsed_ += dt;
  rt::Rgba emission = glowColor * Strength(cycles_, FuseProgress(elapsed_, fuse));
  emission.a = 0;
  for (auto& ref : toGlow) {
    rt::MeshRenderer* renderer = ref.Get();
    if (!renderer) continue;
    rt::Material* material = renderer->SharedMaterial();
    // The tint may already share one copy among the parts; otherwise this part gets its own.
    if (!material->IsCopy()) material = renderer->OwnMaterial();
    material->emission = emission;
  }
}

RT_COMPONENT(BombFuseGlow) {
  f.Field("glowColor", &BombFuseGlow::glowColor);
  f.Field("slowRate", &BombFuseGlow::slowRate);
  f.Field("fastRate", &BombFuseGlow::fastRate);
  f.Field("bombSettings", &BombFuseGlow::bombSettings);
  f.Field("toGlow", &BombFuseGlow::toGlow);
}

}  // namespace gridblast

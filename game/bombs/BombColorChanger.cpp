#include "game/bombs/BombColorChanger.h"

#include "game/bombs/FuseProgress.h"
#include "game/foundation/BombSettings.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"

namespace gridblast {

void BombColorChanger::Reset() {
  toColor.clear();
  for (rt::MeshRenderer* r : Object().GetComponentsInChildren<rt::MeshRenderer>(true))
    toColor.push_back(r->SelfAs<rt::MeshRenderer>());
}

void BombColorChanger::OnStart() {
  StartRoutine(Resizer());
}

rt::Routine BombColorChanger::Resizer() {
  TakeMaterial();
  float elapsed = 0;
  for (;;) {
    Apply(elapsed);
    co_await rt::NextFrame{};
    elapsed += rt::Time::DeltaTime();
  }
}

void BombColorChanger::TakeMaterial() {
  if (toColor.empty()) return;
  rt::MeshRenderer* first = toColor.front().Get();
  if (!first) return;
  rt::Material* copy = first->OwnMaterial();
  material_ = copy->shared_from_this();
  // A part shows its material's colour times its own tint: start from what the first part shows, and
  // drop every listed part's tint so that all of them show the copy's colour and reach neededColor.
  startColor_ = copy->color * first->color;
  for (auto& r : toColor)
    if (rt::MeshRenderer* renderer = r.Get()) {
      renderer->SetSharedMaterial(copy);
      renderer->color = rt::Rgba(1);
    }
}

void BombColorChanger::Apply(float elapsed) {
  if (!material_) return;
  float f = FuseProgress(elapsed, bombSettings ? bombSettings->timeToExplosion : 0.0f);
  material_->color = startColor_ + (neededColor - startColor_) * f;
}

RT_COMPONENT(BombColorChanger) {
  f.Field("neededColor", &BombColorChanger::neededColor);
  f.Field("bombSettings", &BombColorChanger::bombSettings);
  f.Field("toColor", &BombColorChanger::toColor);
  f.Operation("Reset", &BombColorChanger::Reset);
}

}  // namespace gridblast

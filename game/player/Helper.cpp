#include "game/player/Helper.h"

#include <glm/geometric.hpp>

#include "game/player/OneKeyController.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

void Helper::OnStart() {
  if (auto* c = controller.Get()) drag_ = c->OnPointerDrag.Subscribe(this, &Helper::SetInactive);
}

void Helper::SetInactive(rt::Vec2 vec) {
  if (glm::dot(vec, vec) < OneKeyController::kZeroSqr) return;
  Object().SetActive(false);
  StopListening();
}

void Helper::StopListening() {
  drag_.Reset();
}

// The controller may outlive the hint (a tutorial destroying it): it must not call a gone hint.
void Helper::OnDestroy() {
  StopListening();
}

RT_COMPONENT(Helper) {
  f.Field("controller", &Helper::controller);
  f.Operation("SetInactive", &Helper::SetInactive);
}

}  // namespace gridblast

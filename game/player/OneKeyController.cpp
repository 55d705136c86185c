#include "game/player/OneKeyController.h"

#include <glm/geometric.hpp>

#include "game/bombs/BombPaster.h"
#include "game/foundation/CharacterSettings.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/health/Health.h"
#include "game/player/CharacterAxisController.h"
#include "game/player/LerpCameraController.h"
#include "game/player/StepsSoundBinder.h"
#include "runtime/content/Reflect.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Button.h"

namespace gridblast {

void OneKeyController::Deflect(rt::Vec2 pixelDelta) {
  int width = rt::Screen::Width();
  if (width <= 0) return;
  deltaNormal += pixelDelta * (10.0f / static_cast<float>(width));
  if (glm::length(deltaNormal) > 1.0f) deltaNormal = glm::normalize(deltaNormal);
}

void OneKeyController::OnDrag(const rt::PointerEventData& data) {
  Deflect(data.delta);
  dragged = true;
}

void OneKeyController::OnEndDrag(const rt::PointerEventData&) {
  dragged = false;
  deltaNormal = rt::Vec2(0);
}

void OneKeyController::OnPointerUp(const rt::PointerEventData&) {
  // The release of a one-finger drag reaches us before its end, so `dragged` still tells it from a tap.
  if (dragged && rt::Input::TouchCount() < 2) return;
  OnAction.Invoke(true);
}

rt::Vec2 OneKeyController::Velocity() const {
  // No dead zone: any deflection walks at full speed in its direction.
  rt::Vec2 direction =
      glm::dot(deltaNormal, deltaNormal) < kZeroSqr ? deltaNormal : glm::normalize(deltaNormal);
  float speed = characterSettings ? characterSettings->speed : 0.0f;
  return direction * speed;
}

void OneKeyController::OnUpdate() {
  // Raised also with zero: the receivers stop the character and the footsteps on it.
  OnPointerDrag.Invoke(Velocity());
}

void OneKeyController::OnStart() {
  Wire();
}

void OneKeyController::Wire() {
  rt::Ref<LerpCameraController> camera;
  if (rt::Camera* main = rt::Camera::Main())
    if (auto* c = main->GetComponent<LerpCameraController>()) camera = c->SelfAs<LerpCameraController>();
  rt::SceneObject* player = SingletonPlayer::Instance();
  rt::Ref<CharacterAxisController> character;
  rt::Ref<BombPaster> paster;
  rt::Ref<StepsSoundBinder> steps;
  Health* health = nullptr;
  if (player) {
    if (auto* c = player->GetComponent<CharacterAxisController>())
      character = c->SelfAs<CharacterAxisController>();
    if (auto* p = player->GetComponent<BombPaster>()) paster = p->SelfAs<BombPaster>();
    if (auto* s = player->GetComponent<StepsSoundBinder>()) steps = s->SelfAs<StepsSoundBinder>();
    health = player->GetComponent<Health>();
  }

  moveToken_ = OnPointerDrag.Add([character, camera](rt::Vec2 velocity) {
    if (auto* c = character.Get()) c->CompositeMove(velocity);
    if (auto* c = camera.Get()) c->Shift(velocity);
  });
  if (steps)
    stepsToken_ = OnPointerDrag.Add([steps](rt::Vec2 velocity) {
      if (auto* s = steps.Get()) s->ReceiveMoveInfo(velocity);
    });
  if (paster)
    bombToken_ = OnAction.Add([paster](bool value) {
      if (auto* p = paster.Get()) p->PlacingBomb(value);
    });
  rt::Ref<OneKeyController> self = SelfAs<OneKeyController>();
  if (auto* button = _bombButton.Get())
    clickToken_ = button->onClick.Add([self] {
      if (auto* c = self.Get()) c->OnAction.Invoke(true);
    });
  if (health)
    health->OnDead.Add([self] {
      if (auto* c = self.Get()) c->Unwire();
    });
}

void OneKeyController::Unwire() {
  // The events themselves stay: the hint and the tutorials still hear drags and taps after the death.
  OnPointerDrag.Remove(moveToken_);
  OnPointerDrag.Remove(stepsToken_);
  OnAction.Remove(bombToken_);
  if (auto* button = _bombButton.Get()) button->onClick.Remove(clickToken_);
}

RT_COMPONENT(OneKeyController) {
  f.Field("characterSettings", &OneKeyController::characterSettings);
  f.Field("_bombButton", &OneKeyController::_bombButton);
}

}  // namespace gridblast

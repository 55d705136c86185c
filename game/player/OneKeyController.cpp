/*
 * Turns pointer input into two events, a walking velocity and a bomb request, and wires them to
 * the player and the camera. Drags add up in deltaNormal, from which each update raises a
 * velocity, while taps and the bomb button raise OnAction. DesktopInput writes deltaNormal too and
 * reads dragged, so both are shared state. Wire keeps its subscriptions in wiring_, and the
 * player's death drops them together.
 */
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
  // A drag over a tenth of the screen width is a full deflection: 108 pixels on a width of 1080
  // add 1.0.
  deltaNormal += pixelDelta * (10.0f / static_cast<float>(width));
  // Capping the length keeps a long drag from piling up, so pulling the finger back takes effect
  // at once.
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
  // Reached by a plain tap, and by any release while two or more touches are counted, so a bomb
  // can be requested in the middle of a drag.
  OnAction.Invoke(true);
}

// With a speed of 4 a deflection of (0.3, 0) gives (4, 0). A near-zero deflection is passed on as
// it is, because normalising a zero vector divides by zero.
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
  // The listeners below capture handles, so a receiver that is destroyed later is skipped, and a
  // missing camera leaves just its part undone.
  rt::Ref<LerpCameraController> camera;
  if (rt::Camera* main = rt::Camera::Main()) camera = main->GetComponentRef<LerpCameraController>();
  rt::SceneObject* player = SingletonPlayer::Instance();
  rt::Ref<CharacterAxisController> character;
  rt::Ref<BombPaster> paster;
  rt::Ref<StepsSoundBinder> steps;
  Health* health = nullptr;
  if (player) {
    character = rt::RefTo(player->GetComponent<CharacterAxisController>());
    paster = rt::RefTo(player->GetComponent<BombPaster>());
    steps = rt::RefTo(player->GetComponent<StepsSoundBinder>());
    health = player->GetComponent<Health>();
  }

  wiring_.push_back(OnPointerDrag.Subscribe([character, camera](rt::Vec2 velocity) {
    if (auto* c = character.Get()) c->CompositeMove(velocity);
    if (auto* c = camera.Get()) c->Shift(velocity);
  }));
  if (steps)
    wiring_.push_back(OnPointerDrag.Subscribe([steps](rt::Vec2 velocity) {
      if (auto* s = steps.Get()) s->ReceiveMoveInfo(velocity);
    }));
  if (paster)
    wiring_.push_back(OnAction.Subscribe([paster](bool value) {
      if (auto* p = paster.Get()) p->PlacingBomb(value);
    }));
  rt::Ref<OneKeyController> self = SelfAs<OneKeyController>();
  // The button raises OnAction instead of calling the paster, so other listeners hear it like a
  // tap. Its subscription sits in wiring_ as well, so it stops working with the rest.
  if (auto* button = _bombButton.Get())
    wiring_.push_back(button->onClick.Subscribe([self] {
      if (auto* c = self.Get()) c->OnAction.Invoke(true);
    }));
  // OnDead can be raised again by later writes of 0 or less; clearing the emptied list once more
  // does nothing.
  if (health)
    health->OnDead.Add([self] {
      if (auto* c = self.Get()) c->Unwire();
    });
}

void OneKeyController::Unwire() {
  // The events themselves stay: the hint and the tutorials still hear drags and taps after the death.
  wiring_.clear();
}

RT_COMPONENT(OneKeyController) {
  f.Field("characterSettings", &OneKeyController::characterSettings);
  f.Field("_bombButton", &OneKeyController::_bombButton);
}

}  // namespace gridblast

/*
 * Splits one movement request into travel, animation and facing. CompositeMove advances
 * smoothDirection, then Move hands the raw request to the character controller and the smoothed
 * length to the animator, and Rotate faces the smoothed direction. Both helpers need the value
 * advanced in the same call, so the smoothing comes first.
 */
#include "game/player/CharacterAxisController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/player/SmartCharacterController.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Animator.h"

namespace gridblast {
namespace {
// Below this squared length the smoothed request has no direction to face.
constexpr float kFacingEpsilon = 9.9999994e-11f;
// With the player's speed of 4 the walk parameter reaches 1 at full speed.
constexpr float kWalkScale = 0.25f;
}  // namespace

void CharacterAxisController::OnCreate() {
  if (auto* c = GetComponent<SmartCharacterController>()) controller = c->SelfAs<SmartCharacterController>();
  if (auto* a = Object().GetComponentInChildren<rt::Animator>()) animator = a->SelfAs<rt::Animator>();
}

void CharacterAxisController::CompositeMove(rt::Vec2 direction) {
  // The share of the gap closed this frame: an acceleration of 10 at 0.02 s closes a fifth of it.
  // The clamp to 1 keeps a long frame from overshooting the request.
  float t = std::clamp(acceleration * rt::Time::DeltaTime(), 0.0f, 1.0f);
  smoothDirection = smoothDirection + (direction - smoothDirection) * t;
  Move(direction);
  Rotate();
}

void CharacterAxisController::Move(rt::Vec2 direction) {
  if (auto* c = controller.Get()) c->SimpleMove({direction.x, 0, direction.y});
  if (auto* a = animator.Get()) a->SetFloat("InputMagnitude", glm::length(smoothDirection) * kWalkScale);
}

void CharacterAxisController::Rotate() {
  // Near zero the last facing is kept, so a character that has stopped does not turn.
  if (glm::dot(smoothDirection, smoothDirection) < kFacingEpsilon) return;
  GetTransform().SetRotation(rt::LookRotation({smoothDirection.x, 0, smoothDirection.y}, {0, 1, 0}));
}

RT_COMPONENT(CharacterAxisController) {
  f.Field("acceleration", &CharacterAxisController::acceleration);
}

}  // namespace gridblast

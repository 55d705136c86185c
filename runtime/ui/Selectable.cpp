/*
 * Tracks the presses on a control and picks the tint that goes with its state; enabling it makes
 * it the tint source of its graphic.
 */
#include "runtime/ui/Selectable.h"

#include "runtime/core/SceneObject.h"
#include "runtime/ui/Graphic.h"

namespace rt {

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return Object().GetComponent<Graphic>();
}

Rgba Selectable::CurrentTint() const {
  if (!interactable) return disabledColor;
  return IsPressed() ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  // Counts pointers, so with two fingers down, lifting one leaves the control pressed.
  ++pressCount_;
  pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // A release can come without a counted press, when the control was not interactable at the press
  // or was disabled since.
  if (pressCount_ > 0) --pressCount_;
  pressed_ = pressCount_ > 0;
}

void Selectable::OnEnable() {
  if (Graphic* g = TargetGraphic()) g->SetTintSource(SelfAs<Selectable>());
}

void Selectable::OnDisable() {
  pressed_ = false;
  pressCount_ = 0;
}

}  // namespace rt

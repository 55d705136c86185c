/*
 * Registers a button's fields and its SetInteractable operation with reflection, and turns a
 * pointer click into onClick.
 */
#include "runtime/ui/Button.h"

#include "runtime/content/Reflect.h"
#include "runtime/ui/Graphic.h"

namespace rt {

RT_COMPONENT(Button) {
  f.Field("interactable", &Button::interactable);
  f.Field("normalColor", &Button::normalColor);
  f.Field("pressedColor", &Button::pressedColor);
  f.Field("disabledColor", &Button::disabledColor);
  f.Field("targetGraphic", &Button::targetGraphic);
  f.Field("onClick", &Button::onClick);
  f.Operation("SetInteractable", &Button::SetInteractable);
}

void Button::OnPointerClick(const PointerEventData&) {
  // Checked when the click arrives, so a button disabled while held down raises nothing.
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace rt

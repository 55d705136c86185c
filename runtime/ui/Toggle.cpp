/*
 * Flips a flag on a click and reports it through SetIsOn, which stores the new state before it
 * raises onValueChanged, so a listener that reads isOn sees the new value.
 */
#include "runtime/ui/Toggle.h"

#include "runtime/content/Reflect.h"
#include "runtime/ui/Graphic.h"

namespace rt {

RT_COMPONENT(Toggle) {
  f.Field("interactable", &Toggle::interactable);
  f.Field("normalColor", &Toggle::normalColor);
  f.Field("pressedColor", &Toggle::pressedColor);
  f.Field("disabledColor", &Toggle::disabledColor);
  f.Field("targetGraphic", &Toggle::targetGraphic);
  f.Field("isOn", &Toggle::isOn);
  f.Field("onValueChanged", &Toggle::onValueChanged);
  f.Field("boxColor", &Toggle::boxColor);
  f.Field("checkColor", &Toggle::checkColor);
  f.Operation("SetIsOn", &Toggle::SetIsOn);
  f.Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
  f.Operation("SetInteractable", &Toggle::SetInteractable);
}

void Toggle::SetIsOn(bool value) {
  // Setting the present value raises nothing, so two toggles that set each other from their
  // listeners come to rest.
  if (value == isOn) return;
  isOn = value;
  onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  // Checked again at the click, since the control may have been switched off after the press.
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace rt

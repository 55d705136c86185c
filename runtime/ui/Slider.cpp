/*
 * Turns a pointer's place into a value in a range. Presses and drags go through
 * SetFromScreenPoint, which measures along the rect's own x axis, and on to SetValue, which raises
 * onValueChanged on a change. Both setters pass through Constrain, so what they store follows the
 * same rules.
 */
#include "runtime/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/RectTransform.h"

namespace rt {

RT_COMPONENT(Slider) {
  f.Field("interactable", &Slider::interactable);
  f.Field("normalColor", &Slider::normalColor);
  f.Field("pressedColor", &Slider::pressedColor);
  f.Field("disabledColor", &Slider::disabledColor);
  f.Field("targetGraphic", &Slider::targetGraphic);
  f.Field("minValue", &Slider::minValue);
  f.Field("maxValue", &Slider::maxValue);
  f.Field("value", &Slider::value);
  f.Field("wholeNumbers", &Slider::wholeNumbers);
  f.Field("onValueChanged", &Slider::onValueChanged);
  f.Field("backgroundColor", &Slider::backgroundColor);
  f.Field("fillColor", &Slider::fillColor);
  f.Field("handleColor", &Slider::handleColor);
  f.Operation("SetValue", &Slider::SetValue);
  f.Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  f.Operation("SetInteractable", &Slider::SetInteractable);
}

float Slider::Constrain(float v) const {
  // The limits may be given in reverse, and std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through the clamp and, being unequal to itself, count as a change on every
  // call.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Constrain(v);
  // Compared after the rounding, so with wholeNumbers a drag from 3.1 to 3.4 raises nothing.
  if (v == value) return;
  value = v;
  onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Constrain(v);
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0;
  // Works for a reversed range too: from 10 to 0, a value of 8 gives 0.2.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetFromScreenPoint(Vec2 screenPoint) {
  auto* rect = Object().GetComponent<RectTransform>();
  if (!rect) return;
  auto r = rect->LocalRect();
  float width = r.Size().x;
  if (width <= 0) return;
  // Local units keep this right for a turned or scaled rect: with r.min.x at -50 and a width of
  // 100, a local x of 25 gives 0.75, which is 7.5 in a range of 0 to 10.
  float t = std::clamp((rect->ScreenToLocalPoint(screenPoint).x - r.min.x) / width, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromScreenPoint(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromScreenPoint(data.position);
}

}  // namespace rt

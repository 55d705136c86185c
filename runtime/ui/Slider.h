#pragma once
#include "runtime/core/Event.h"
#include "runtime/ui/Selectable.h"

namespace rt {

// A horizontal slider from minValue (left) to maxValue (right): pressing or dragging on it puts the
// value under the finger. It draws its own track, fill and handle in its rect.
class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  BoundEvent<float> onValueChanged;
  Rgba backgroundColor{0.25f, 0.25f, 0.25f, 1};
  Rgba fillColor{0.35f, 0.65f, 1, 1};
  Rgba handleColor{1, 1, 1, 1};

  // Clamps into the range (and rounds for whole numbers); raises onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // value as a fraction of the range, 0..1.
  float NormalizedValue() const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  bool UsesDragThreshold() const override { return false; }
  void OnEdit() override { SetValueWithoutNotify(value); }

 protected:
  // A value from data outside the range is brought into it before anything reads it.
  void OnCreate() override { SetValueWithoutNotify(value); }

 public:
 private:
  float Constrain(float v) const;
  void SetFromScreenPoint(Vec2 screenPoint);
};

}  // namespace rt

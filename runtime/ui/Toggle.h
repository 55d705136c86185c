#pragma once
#include "runtime/core/Event.h"
#include "runtime/ui/Selectable.h"

namespace rt {

// An on/off switch: a tap flips isOn and raises onValueChanged. It draws a check box at the left of its
// rect; a label is a Text on a child object.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = false;
  BoundEvent<bool> onValueChanged;
  Rgba boxColor{1, 1, 1, 1};
  Rgba checkColor{0.15f, 0.55f, 0.2f, 1};

  // Raises onValueChanged when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) { isOn = value; }

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace rt

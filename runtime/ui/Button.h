#pragma once
#include "runtime/core/Event.h"
#include "runtime/ui/Selectable.h"

namespace rt {

// A control that raises onClick when tapped (pressed and released over it without a drag). While not
// interactable it still catches the pointer, so a greyed-out button never passes a tap to the area
// behind it, but it raises nothing.
class Button : public Selectable, public IPointerClickHandler {
 public:
  BoundEvent<> onClick;

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace rt

#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"

namespace rt {

class RectTransform;
class Selectable;

// Something the UI draws in its object's rect: an image or a text label. A raycast target catches
// pointer events at its rect, so whatever lies behind it does not get them.
class Graphic : public Component {
 public:
  Rgba color{1, 1, 1, 1};
  bool raycastTarget = true;

  RectTransform* Rect() const;
  // The colour to draw: `color`, tinted by the control (button, toggle...) that uses this graphic.
  Rgba DrawColor() const;
  void SetTintSource(Ref<Selectable> source) { tintSource_ = std::move(source); }

 protected:
  Graphic() = default;

 private:
  Ref<Selectable> tintSource_;
};

}  // namespace rt

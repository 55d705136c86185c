#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class Text;
}

namespace gridblast {

// Shows a float on a text label (the numbers beside the tuning panel's sliders).
class FloatToText : public rt::Component {
 public:
  rt::Ref<rt::Text> textField;  // the label; the one on this object when not set

  rt::Text* TextField();
  // The value in the general format: at most 7 significant digits, no trailing zeros (0.5, 12).
  void SetText(float value);
};

}  // namespace gridblast

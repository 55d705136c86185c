/*
 * Registers the label's fields and derives its placement from the order of the TextAlignment
 * values.
 */
#include "runtime/ui/Text.h"

#include "runtime/content/Reflect.h"

namespace rt {

RT_ENUM_NAMES(TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

RT_COMPONENT(Text) {
  f.Field("text", &Text::text);
  f.Field("fontSize", &Text::fontSize);
  f.Field("color", &Text::color);
  f.Field("alignment", &Text::alignment);
  f.Field("bold", &Text::bold);
  f.Field("wrap", &Text::wrap);
  f.Field("raycastTarget", &Text::raycastTarget);
  f.Operation("SetText", &Text::SetText);
}

Vec2 Text::AlignmentFactors() const {
  // The values run row by row in threes, so the remainder is the column and the quotient the row:
  // LowerCenter is 7, giving 0.5 and 1.
  int a = static_cast<int>(alignment);
  return {float(a % 3) * 0.5f, float(a / 3) * 0.5f};
}

}  // namespace rt

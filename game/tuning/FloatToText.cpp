/*
 * Formats a float and writes it to a text label, which is looked up on first need and then
 * remembered.
 */
#include "game/tuning/FloatToText.h"

#include <fmt/format.h>

#include "runtime/content/Reflect.h"
#include "runtime/ui/Text.h"

namespace gridblast {

rt::Text* FloatToText::TextField() {
  if (!textField)
    if (auto* own = GetComponent<rt::Text>()) textField = own->SelfAs<rt::Text>();
  return textField.Get();
}

void FloatToText::SetText(float value) {
  // For example, 1234.56789 shows as 1234.568.
  if (rt::Text* label = TextField()) label->SetText(fmt::format("{:.7g}", value));
}

RT_COMPONENT(FloatToText) {
  f.Field("textField", &FloatToText::textField);
  f.Operation("SetText", &FloatToText::SetText);
}

}  // namespace gridblast

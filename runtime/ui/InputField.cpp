/*
 * Edits a text at its end and tells listeners about it. Type and Backspace build a changed copy
 * and hand it to SetText, which raises onValueChanged only when the text differs; both do nothing
 * unless the field is focused. Focus and EndEdit keep focused_ in step with the event system's own
 * record of the focus.
 */
#include "runtime/ui/InputField.h"

#include "runtime/content/Reflect.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Graphic.h"

namespace rt {

RT_COMPONENT(InputField) {
  f.Field("interactable", &InputField::interactable);
  f.Field("normalColor", &InputField::normalColor);
  f.Field("pressedColor", &InputField::pressedColor);
  f.Field("disabledColor", &InputField::disabledColor);
  f.Field("targetGraphic", &InputField::targetGraphic);
  f.Field("text", &InputField::text);
  f.Field("placeholder", &InputField::placeholder);
  f.Field("fontSize", &InputField::fontSize);
  f.Field("textColor", &InputField::textColor);
  f.Field("characterLimit", &InputField::characterLimit);
  f.Field("onValueChanged", &InputField::onValueChanged);
  f.Field("onEndEdit", &InputField::onEndEdit);
  f.Operation("SetText", &InputField::SetText);
  f.Operation("SetInteractable", &InputField::SetInteractable);
}

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", stored as C3 A9,
// counts as one.
std::size_t CodePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void InputField::SetText(const std::string& value) {
  if (value == text) return;
  text = value;
  onValueChanged.Invoke(text);
}

void InputField::Focus() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  if (auto* es = EventSystem::Current(); es && es->Focused() != this) es->SetFocus(this);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the calls below, so that an EndEdit they lead to returns at once and onEndEdit
  // is raised a single time.
  focused_ = false;
  if (auto* es = EventSystem::Current(); es && es->Focused() == this) es->SetFocus(nullptr);
  onEndEdit.Invoke(text);
}

void InputField::Type(const std::string& typed) {
  if (!focused_ || typed.empty()) return;
  std::string next = text;
  // Whole code points only, up to the limit.
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t len = 1;
    while (i + len < typed.size() && (static_cast<unsigned char>(typed[i + len]) & 0xC0) == 0x80) ++len;
    // Checked before each code point: with a limit of 3 and "ab" in the field, typing "cd" adds c
    // and stops at d.
    if (characterLimit > 0 && CodePoints(next) >= std::size_t(characterLimit)) break;
    // Control characters such as tab and newline are dropped, and the loop goes on behind them.
    if (static_cast<unsigned char>(typed[i]) >= 0x20) next += typed.substr(i, len);
    i += len;
  }
  SetText(next);
}

void InputField::Backspace() {
  if (!focused_ || text.empty()) return;
  std::string next = text;
  // Steps back from the last byte to the start of its code point: in "aé" (61 C3 A9) end goes from
  // 2 to 1, and the erase leaves "a".
  std::size_t end = next.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(next[end]) & 0xC0) == 0x80) --end;
  next.erase(end);
  SetText(next);
}

void InputField::OnPointerClick(const PointerEventData&) {
  Focus();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // A field disabled in the middle of an edit still gives up the focus and raises onEndEdit.
  EndEdit();
}

}  // namespace rt

#pragma once
#include <string>

#include "runtime/core/Event.h"
#include "runtime/ui/Selectable.h"

namespace rt {

// A one-line text field. A tap gives it the keyboard; typed text is appended, Backspace removes the
// last character, and Return, Escape or a press anywhere else ends the edit and raises onEndEdit with
// the text. It draws its text (or the placeholder, greyed, while empty) in its rect.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  std::string text;
  std::string placeholder;
  int fontSize = 36;
  Rgba textColor{0.1f, 0.1f, 0.1f, 1};
  int characterLimit = 0;  // 0: no limit, else the most characters it holds
  BoundEvent<std::string> onValueChanged;
  BoundEvent<std::string> onEndEdit;

  bool IsFocused() const { return focused_; }
  void SetText(const std::string& value);
  // Starts and ends editing (the event system calls these; a tap does it for a player).
  void Focus();
  void EndEdit();
  // What typing does while focused.
  void Type(const std::string& typed);
  void Backspace();

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void OnDisable() override;

 private:
  bool focused_ = false;
};

}  // namespace rt

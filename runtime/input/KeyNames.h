#pragma once
#include <optional>
#include <string>

namespace rt {

// The names under which keys, gamepad buttons and gamepad axes reach the game: SDL's names in lower
// case ("space", "w", "left", "left shift"; "a", "start", "dpup"; "leftx", "lefty").
class KeyNames {
 public:
  // The canonical name of a key name in any case, or nothing for a name SDL does not know.
  static std::optional<std::string> Key(const std::string& name);
  static std::optional<std::string> Button(const std::string& name);
  static std::optional<std::string> Axis(const std::string& name);
  // The canonical name of an SDL keycode ("" for keys without a name).
  static std::string OfKeycode(int keycode);
  static std::string OfButton(int sdlButton);
  static std::string OfAxis(int sdlAxis);
};

}  // namespace rt

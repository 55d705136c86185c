#pragma once
#include <optional>

namespace rt {

// What kind of device the game runs on, for the controls that only make sense on one: a desktop
// window can go fullscreen and be closed from inside the game, while a phone app or a browser tab is
// left through the system and fills its screen already.
class Platform {
 public:
  // True on Linux, Windows and macOS builds; false on Android, iOS and the web.
  static bool Desktop();
  // Tests try the other kind of device; nothing (the default) gives the build's own answer back.
  static void OverrideDesktop(std::optional<bool> desktop);
};

}  // namespace rt

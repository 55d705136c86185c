#pragma once
#include <string>

#include "runtime/core/Types.h"
#include "runtime/input/InputEvent.h"

namespace rt {

// What game code asks about the player's input this frame, and how the bot acts like a player. Reads
// the current InputSystem; without one every query answers "nothing" and injections are dropped.
// Key names are SDL's in lower case ("space", "w", "left"); gamepad buttons "a", "b", "start"...
class Input {
 public:
  // Fingers on the screen this frame (the mouse button counts as one), including one lifted during it.
  static int TouchCount();
  static bool FingerDown(int finger);
  static Vec2 FingerPosition(int finger);  // pixels from the top-left

  static bool GetKey(const std::string& name);      // held
  static bool GetKeyDown(const std::string& name);  // pressed this frame
  static bool GetKeyUp(const std::string& name);    // released this frame
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);
  static float GetAxis(const std::string& name);  // "leftx", "lefty" (up positive), ... in -1..1
  // The gamepad's left stick, x right and y up.
  static Vec2 LeftStick();

  // The window lost the focus this frame (never headless).
  static bool FocusLost();

  static bool QuitRequested();
  // Ends the run after this frame, as closing the window does.
  static void RequestQuit();

  // Applied at the start of the next frame, like a person's input.
  static void InjectPointer(PointerPhase phase, Vec2 position, int finger = 0);
  static void InjectKey(const std::string& name, bool down);
  static void InjectButton(const std::string& name, bool down);
  static void Inject(const InputEvent& event);
};

}  // namespace rt

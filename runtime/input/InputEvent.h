#pragma once
#include <string>

#include "runtime/core/Types.h"

namespace rt {

enum class PointerPhase { Down, Move, Up };

// One thing a player did, as the input system applies it at the start of a frame. Live devices, input
// scripts and injected events (the bot) all arrive in this form, and recordings write it back out.
struct InputEvent {
  enum class Kind { Pointer, Key, Button, Axis, Text, Focus };
  Kind kind = Kind::Pointer;

  // Pointer: which finger (the mouse is finger 0), what it did, where: pixels from the top-left.
  int finger = 0;
  PointerPhase phase = PointerPhase::Down;
  Vec2 position{0, 0};

  // Key ("space", "w", "left"), gamepad button ("a", "start") or gamepad axis ("leftx", "lefty").
  std::string name;
  bool down = false;  // key and button
  float value = 0;    // axis, -1..1 (sticks: y positive up)
  std::string text;   // typed text
  // Focus: whether the window has the keyboard focus now.
  bool focused = true;

  static InputEvent Pointer(PointerPhase phase, Vec2 position, int finger = 0);
  static InputEvent Key(std::string name, bool down);
  static InputEvent Button(std::string name, bool down);
  static InputEvent Axis(std::string name, float value);
  static InputEvent Text(std::string text);
  // The window gained (true) or lost (false) the focus: another window came to the front, or a phone
  // sent the app to the background.
  static InputEvent Focus(bool focused);

  bool operator==(const InputEvent&) const = default;
};

}  // namespace rt

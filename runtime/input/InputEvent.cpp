/*
 * Builds one event per kind by starting from the defaults and setting just the fields that kind
 * uses. The rest stay at their default values, so the memberwise == finds two events equal when
 * their kind and relevant fields agree.
 */
#include "runtime/input/InputEvent.h"

#include <utility>

namespace rt {

InputEvent InputEvent::Pointer(PointerPhase phase, Vec2 position, int finger) {
  InputEvent e;
  e.kind = Kind::Pointer;
  e.phase = phase;
  e.position = position;
  e.finger = finger;
  return e;
}

InputEvent InputEvent::Key(std::string name, bool down) {
  InputEvent e;
  e.kind = Kind::Key;
  // The name was taken by value, so moving it avoids a second copy.
  e.name = std::move(name);
  e.down = down;
  return e;
}

InputEvent InputEvent::Button(std::string name, bool down) {
  InputEvent e;
  e.kind = Kind::Button;
  e.name = std::move(name);
  e.down = down;
  return e;
}

InputEvent InputEvent::Axis(std::string name, float value) {
  InputEvent e;
  e.kind = Kind::Axis;
  e.name = std::move(name);
  e.value = value;
  return e;
}

InputEvent InputEvent::Text(std::string text) {
  InputEvent e;
  e.kind = Kind::Text;
  e.text = std::move(text);
  return e;
}

InputEvent InputEvent::Focus(bool focused) {
  InputEvent e;
  e.kind = Kind::Focus;
  e.focused = focused;
  return e;
}

}  // namespace rt

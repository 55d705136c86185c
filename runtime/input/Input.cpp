/*
 * Looks up the current InputSystem afresh on every call and passes the question on, so no input
 * state lives here. Without a system, queries fall back to false, zero or the origin. Injection
 * runs the other way: the helpers build an InputEvent and hand it to Inject, the single place
 * where events enter the system.
 */
#include "runtime/input/Input.h"

#include "runtime/input/InputSystem.h"

namespace rt {

int Input::TouchCount() {
  auto* s = InputSystem::Current();
  return s ? s->TouchCount() : 0;
}
bool Input::FingerDown(int finger) {
  auto* s = InputSystem::Current();
  return s && s->FingerDown(finger);
}
Vec2 Input::FingerPosition(int finger) {
  auto* s = InputSystem::Current();
  // The fallback is also a real position, the top-left corner, so callers that must tell them
  // apart should ask FingerDown first.
  return s ? s->FingerPosition(finger) : Vec2{0, 0};
}
bool Input::GetKey(const std::string& name) {
  auto* s = InputSystem::Current();
  return s && s->Key(name);
}
bool Input::GetKeyDown(const std::string& name) {
  auto* s = InputSystem::Current();
  return s && s->KeyDown(name);
}
bool Input::GetKeyUp(const std::string& name) {
  auto* s = InputSystem::Current();
  return s && s->KeyUp(name);
}
bool Input::GetButton(const std::string& name) {
  auto* s = InputSystem::Current();
  return s && s->Button(name);
}
bool Input::GetButtonDown(const std::string& name) {
  auto* s = InputSystem::Current();
  return s && s->ButtonDown(name);
}
bool Input::GetButtonUp(const std::string& name) {
  auto* s = InputSystem::Current();
  return s && s->ButtonUp(name);
}
float Input::GetAxis(const std::string& name) {
  auto* s = InputSystem::Current();
  return s ? s->Axis(name) : 0.0f;
}
Vec2 Input::LeftStick() {
  // Each axis is looked up separately, and both read 0 without an input system.
  return {GetAxis("leftx"), GetAxis("lefty")};
}
bool Input::QuitRequested() {
  auto* s = InputSystem::Current();
  return s && s->QuitRequested();
}
bool Input::FocusLost() {
  auto* s = InputSystem::Current();
  return s && s->FocusLost();
}
void Input::RequestQuit() {
  if (auto* s = InputSystem::Current()) s->RequestQuit();
}
void Input::InjectPointer(PointerPhase phase, Vec2 position, int finger) {
  Inject(InputEvent::Pointer(phase, position, finger));
}
void Input::InjectKey(const std::string& name, bool down) {
  Inject(InputEvent::Key(name, down));
}
void Input::InjectButton(const std::string& name, bool down) {
  Inject(InputEvent::Button(name, down));
}
void Input::Inject(const InputEvent& event) {
  // With no current system the event is dropped, not kept for a later one.
  if (auto* s = InputSystem::Current()) s->Inject(event);
}

}  // namespace rt

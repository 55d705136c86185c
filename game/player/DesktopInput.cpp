#include "game/player/DesktopInput.h"

#include <glm/geometric.hpp>

#include "game/player/OneKeyController.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "runtime/ui/EventSystem.h"

namespace gridblast {
namespace {

float Held(const char* a, const char* b) {
  return rt::Input::GetKey(a) || rt::Input::GetKey(b) ? 1.0f : 0.0f;
}

// Typing into a text field (the tuning panel) must not walk the player or plant bombs, and neither
// must keys pressed while game time stands still (the pause menu, a result panel).
bool KeysIgnored() {
  rt::EventSystem* events = rt::EventSystem::Current();
  return (events && events->Focused()) || rt::Time::TimeScale() == 0;
}

}  // namespace

rt::Vec2 DesktopInput::Deflection(float deadZone) {
  // Screen axes like the finger's: x to the right, y up the screen (away from the camera).
  rt::Vec2 keys{Held("d", "right") - Held("a", "left"), Held("w", "up") - Held("s", "down")};
  if (keys != rt::Vec2(0)) keys = glm::normalize(keys);
  rt::Vec2 stick = rt::Input::LeftStick();
  if (glm::length(stick) < deadZone) stick = rt::Vec2(0);
  rt::Vec2 sum = keys + stick;
  if (glm::length(sum) > 1.0f) sum = glm::normalize(sum);
  return sum;
}

void DesktopInput::OnStart() {
  if (!controller)
    if (auto* c = GetComponent<OneKeyController>()) controller = c->SelfAs<OneKeyController>();
}

void DesktopInput::OnUpdate() {
  OneKeyController* c = controller.Get();
  if (!c) return;
  rt::Vec2 deflection = KeysIgnored() ? rt::Vec2(0) : Deflection(stickDeadZone);
  if (deflection != rt::Vec2(0)) {
    c->deltaNormal = deflection;
    steering_ = true;
  } else if (steering_) {
    // Letting go centres the stick, unless a finger has taken it over meanwhile.
    steering_ = false;
    if (!c->dragged) c->deltaNormal = rt::Vec2(0);
  }
  if (!KeysIgnored() && (rt::Input::GetKeyDown("space") || rt::Input::GetButtonDown("a")))
    c->OnAction.Invoke(true);
}

RT_COMPONENT(DesktopInput) {
  f.Field("controller", &DesktopInput::controller);
  f.Field("stickDeadZone", &DesktopInput::stickDeadZone);
}

}  // namespace gridblast

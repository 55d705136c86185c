/*
 * Drains SDL's event queue and translates it into the game's own events, with positions in
 * drawable pixels. Poll does the translation; it numbers touches through FingerFor, opens and
 * closes gamepads as they come and go, and returns window news separately from the events. The
 * mouse and touches share one range of finger numbers, so mouseDown_ and touchFingers_ together
 * say which are in use.
 */
#include "runtime/input/SdlInputPump.h"

#include <SDL2/SDL.h>

#include "runtime/core/Log.h"
#include "runtime/input/KeyNames.h"

namespace rt {
namespace {

// Window coordinates (points) to drawable pixels, which differ on high-density screens.
Vec2 PixelScale(Uint32 windowId) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  if (!w) w = SDL_GL_GetCurrentWindow();
  // With no window to measure, positions pass through unscaled.
  if (!w) return {1, 1};
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  SDL_GL_GetDrawableSize(w, &dw, &dh);
  // Avoids a division by zero, and a scale of 0 that would put every position in the corner.
  if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {1, 1};
  // A window 800 points wide with 1600 drawable pixels gives 2, so a click at x 100 becomes 200.
  return {float(dw) / float(ww), float(dh) / float(wh)};
}

// SDL gives touch positions as fractions of the window, so they need its full size, not a scale.
// Without a drawable size the window's own size is used, and without a window the result is {0,
// 0}.
Vec2 DrawableSize(Uint32 windowId) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  if (!w) w = SDL_GL_GetCurrentWindow();
  int dw = 0, dh = 0;
  if (w) SDL_GL_GetDrawableSize(w, &dw, &dh);
  if ((dw <= 0 || dh <= 0) && w) SDL_GetWindowSize(w, &dw, &dh);
  return {float(dw), float(dh)};
}

float AxisValue(int axis, Sint16 raw) {
  // The signed range is uneven, so each side has its own divisor: -32768 gives exactly -1 and
  // 32767 exactly 1. One divisor for both would miss full deflection on one side or go past it on
  // the other.
  float v = raw < 0 ? float(raw) / 32768.0f : float(raw) / 32767.0f;
  // Sticks report y down; the game reads y up like its screen axes.
  if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
  return v;
}

}  // namespace

SdlInputPump::SdlInputPump() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    // Remembered so that the destructor quits the subsystem only if this start succeeded; SDL
    // counts starts and stops.
    controllerSubsystem_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
  } else {
    log::Warn("input: no gamepad support ({})", SDL_GetError());
  }
}

SdlInputPump::~SdlInputPump() {
  // Controllers are closed while their subsystem is still running.
  for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputPump::OpenController(int deviceIndex) {
  // SDL lists every joystick here; those without a gamepad mapping are left out.
  if (!SDL_IsGameController(deviceIndex)) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(c);
}

// Takes SDL's instance id, which stays with a device while it is connected. OpenController takes a
// device index instead, matching what SDL puts in the added and removed events.
void SdlInputPump::CloseController(int instanceId) {
  for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
    auto* c = static_cast<SDL_GameController*>(*it);
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instanceId) {
      SDL_GameControllerClose(c);
      controllers_.erase(it);
      return;
    }
  }
}

bool SdlInputPump::FingerTaken(int finger) const {
  // A held mouse button is finger 0, so a touch that begins meanwhile gets 1 or higher.
  if (finger == 0 && mouseDown_) return true;
  for (auto& [id, f] : touchFingers_)
    if (f == finger) return true;
  return false;
}

// Gives a touch the lowest free number when it is pressed and keeps it until release. If touches 0
// and 1 are down and 0 lifts, the next touch becomes 0 while the other stays 1. Returns -1 for a
// motion or release whose press was not seen.
int SdlInputPump::FingerFor(std::int64_t touchFinger, bool pressing) {
  if (auto it = touchFingers_.find(touchFinger); it != touchFingers_.end()) return it->second;
  if (!pressing) return -1;
  int finger = 0;
  while (FingerTaken(finger)) ++finger;
  touchFingers_[touchFinger] = finger;
  return finger;
}

SdlInputPump::WindowNews SdlInputPump::Poll(std::vector<InputEvent>& out) {
  WindowNews news;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        news.quit = true;
        break;
      case SDL_WINDOWEVENT:
        // Several size changes in one poll leave only the last size, as each overwrites the one
        // before.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          news.resized = true;
          news.width = e.window.data1;
          news.height = e.window.data2;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          out.push_back(InputEvent::Focus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED));
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Touches also arrive as synthetic mouse events; the finger events carry them already.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Passes on changes only, so a repeated press or a release without a press produces no
        // event.
        if (down == mouseDown_) break;
        mouseDown_ = down;
        Vec2 s = PixelScale(e.button.windowID);
        out.push_back(InputEvent::Pointer(down ? PointerPhase::Down : PointerPhase::Up,
                                          {float(e.button.x) * s.x, float(e.button.y) * s.y}, 0));
        break;
      }
      // Sent whether or not the button is held; InputSystem::Apply drops the move when finger 0 is
      // up but keeps its position.
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Vec2 s = PixelScale(e.motion.windowID);
        out.push_back(
            InputEvent::Pointer(PointerPhase::Move, {float(e.motion.x) * s.x, float(e.motion.y) * s.y}, 0));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        bool pressing = e.type == SDL_FINGERDOWN;
        int finger = FingerFor(e.tfinger.fingerId, pressing);
        if (finger < 0) break;
        Vec2 size = DrawableSize(e.tfinger.windowID);
        Vec2 at{e.tfinger.x * size.x, e.tfinger.y * size.y};
        PointerPhase phase =
            pressing ? PointerPhase::Down : (e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move);
        // Released after FingerFor has looked the number up: the Up event still carries it, and
        // the next touch may reuse it.
        if (phase == PointerPhase::Up) touchFingers_.erase(e.tfinger.fingerId);
        out.push_back(InputEvent::Pointer(phase, at, finger));
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // SDL repeats a held key; only the first press counts. Repeated characters still arrive as
        // text events.
        if (e.key.repeat) break;
        std::string name = KeyNames::OfKeycode(e.key.keysym.sym);
        if (!name.empty()) out.push_back(InputEvent::Key(name, e.type == SDL_KEYDOWN));
        break;
      }
      case SDL_TEXTINPUT:
        out.push_back(InputEvent::Text(e.text.text));
        break;
      case SDL_CONTROLLERDEVICEADDED:
        OpenController(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        std::string name = KeyNames::OfButton(e.cbutton.button);
        if (!name.empty()) out.push_back(InputEvent::Button(name, e.type == SDL_CONTROLLERBUTTONDOWN));
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        std::string name = KeyNames::OfAxis(e.caxis.axis);
        // The axis number goes along with the raw value because AxisValue flips the sign for the
        // vertical sticks.
        if (!name.empty()) out.push_back(InputEvent::Axis(name, AxisValue(e.caxis.axis, e.caxis.value)));
        break;
      }
      default:
        break;
    }
  }
  return news;
}

}  // namespace rt

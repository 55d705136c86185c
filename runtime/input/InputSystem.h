#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/Event.h"
#include "runtime/core/Runtime.h"
#include "runtime/input/InputEvent.h"
#include "runtime/input/InputRecorder.h"
#include "runtime/input/InputScript.h"

namespace rt {

class SdlInputPump;

// Owns everything a player does: it drains SDL's event queue once a window exists (the window itself
// polls nothing), replays an input script, takes events injected by code (the bot), records what was
// applied, and keeps the state of fingers, keys and the gamepad for the frame.
//
// Frame numbers: frames count from 0 at start-up; frame N is the (N+1)-th Runtime::Frame call, so the
// events of script lines with "frame": N are applied at the input step of the frame in which
// Runtime::FrameCount() == N + 1, before any component of that frame runs. Events injected during
// frame N are applied at the input step of frame N + 1, as a person's touch would be.
//
// Within one input step the order is: device events, then script lines, then injected events. All are
// applied to the state first (so TouchCount is the same for the whole frame), then OnEvent is raised
// for each, in order; the user interface routes pointers from there. A recording holds everything
// applied, injected events included: replay a recorded bot run without the bot.
class InputSystem : public System {
 public:
  static constexpr int kMaxFingers = 10;

  // Adds itself to `runtime`. With `pollDevices`, SDL's queue is drained every frame once SDL's video
  // is up (a window exists); without it (headless) only scripts and injected events count.
  explicit InputSystem(Runtime& runtime, bool pollDevices = false);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The system constructed last and still alive, or nullptr.
  static InputSystem* Current();

  // --input FILE. On failure returns false with one error line naming the file and line.
  bool LoadScript(const std::string& path, std::string& error);
  void SetScript(InputScript script) { script_ = std::move(script); }
  // --record FILE: every applied event from now on is written with its frame number.
  bool StartRecording(const std::string& path, std::string& error);
  // Ends the recording; false when some of it could not be written (the error is logged once).
  bool StopRecording();
  // The real time the input script gives frame `frame` (see InputScript's "dt" lines), if any.
  std::optional<float> ScriptedFrameTime(std::int64_t frame) const { return script_.FrameTime(frame); }
  // Records the real time of frame `frame` (call before that frame runs): for frames whose length is
  // not the fixed step, so that the recording replays them the same.
  void RecordFrameTime(std::int64_t frame, float seconds) { recorder_.WriteFrameTime(frame, seconds); }

  // Queues an event for the next input step (what the bot uses: only what a person can do).
  // Key and button names are taken in any case; an unknown one is dropped with a warning.
  void Inject(const InputEvent& event);

  void DeliverInput() override;

  // --- state of the current frame ---
  // The frame number of the last input step (see above), -1 before the first.
  std::int64_t Frame() const { return frame_; }
  // Fingers touching the screen this frame, counting one that was lifted during it (the release of
  // the last finger of a drag still sees one touch). The mouse button held counts as one finger.
  int TouchCount() const { return touchCount_; }
  bool FingerDown(int finger) const;
  // Last known position of a finger in pixels from the top-left; stays where it was between events.
  Vec2 FingerPosition(int finger) const;
  bool Key(const std::string& name) const { return keys_.count(name) > 0; }
  bool KeyDown(const std::string& name) const { return keysDown_.count(name) > 0; }
  bool KeyUp(const std::string& name) const { return keysUp_.count(name) > 0; }
  bool Button(const std::string& name) const { return buttons_.count(name) > 0; }
  bool ButtonDown(const std::string& name) const { return buttonsDown_.count(name) > 0; }
  bool ButtonUp(const std::string& name) const { return buttonsUp_.count(name) > 0; }
  float Axis(const std::string& name) const;
  const std::string& TypedText() const { return typed_; }
  // Whether the window has the focus (true until told otherwise, and always headless), and whether
  // it lost it this frame.
  bool Focused() const { return focused_; }
  bool FocusLost() const { return focusLost_; }
  // Every event applied this frame, in order.
  const std::vector<InputEvent>& FrameEvents() const { return events_; }

  bool QuitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  // Raised during the input step for every applied event, in order.
  Event<const InputEvent&> OnEvent;
  // The window's size changed (width, height in window units, as Window::OnResized takes them).
  Event<int, int> OnWindowResized;

 private:
  // Applies one event to the state; false when it changes nothing and is dropped (a release of a
  // finger that is not down, a move of a finger not touching).
  bool Apply(InputEvent& event);
  void Append(InputEvent event);

  struct Finger {
    bool down = false;
    bool releasedThisFrame = false;
    Vec2 position{0, 0};
  };

  Runtime& runtime_;
  bool pollDevices_;
  std::unique_ptr<SdlInputPump> pump_;
  InputScript script_;
  InputRecorder recorder_;
  std::vector<InputEvent> injected_;
  std::vector<InputEvent> events_;
  std::array<Finger, kMaxFingers> fingers_{};
  std::set<std::string> keys_, keysDown_, keysUp_;
  std::set<std::string> buttons_, buttonsDown_, buttonsUp_;
  std::map<std::string, float> axes_;
  std::string typed_;
  std::int64_t frame_ = -1;
  int touchCount_ = 0;
  bool focused_ = true;
  bool focusLost_ = false;
  bool quit_ = false;
  InputSystem* previous_ = nullptr;
};

}  // namespace rt

/*
 * Gathers a frame's input from devices, script and code into one list, applies it to the held
 * state and passes it on. DeliverInput drives this once per frame: it clears the frame's own
 * state, collects events, lets Apply update fingers, keys, buttons and axes and drop what changes
 * nothing, and lets Append merge repeated moves. The surviving list is recorded and then raised to
 * listeners, so both get the same events. Held state lasts across frames, while the sets of
 * presses and releases, the typed text and the lost focus flag last for one.
 */
#include "runtime/input/InputSystem.h"

#include <SDL2/SDL.h>

#include "runtime/core/Log.h"
#include "runtime/input/KeyNames.h"
#include "runtime/input/SdlInputPump.h"

namespace rt {
namespace {
// The newest system; each one remembers its predecessor in previous_, which makes a chain.
InputSystem* current = nullptr;
}

InputSystem::InputSystem(Runtime& runtime, bool pollDevices)
    : runtime_(runtime), pollDevices_(pollDevices), previous_(current) {
  current = this;
  runtime_.AddSystem(this);
}

InputSystem::~InputSystem() {
  runtime_.RemoveSystem(this);
  recorder_.Close();
  if (current == this) current = previous_;
}

InputSystem* InputSystem::Current() {
  return current;
}

bool InputSystem::LoadScript(const std::string& path, std::string& error) {
  return script_.Load(path, error);
}

bool InputSystem::StartRecording(const std::string& path, std::string& error) {
  return recorder_.Open(path, error);
}

bool InputSystem::StopRecording() {
  return recorder_.Close();
}

// Names are made canonical here because Apply and the state queries compare them exactly. Finger
// range and repeated presses are left to Apply at the next input step.
void InputSystem::Inject(const InputEvent& event) {
  InputEvent e = event;
  if (e.kind == InputEvent::Kind::Key || e.kind == InputEvent::Kind::Button) {
    auto name = e.kind == InputEvent::Kind::Key ? KeyNames::Key(e.name) : KeyNames::Button(e.name);
    if (!name) {
      log::Warn("input: injected {} '{}' is unknown", e.kind == InputEvent::Kind::Key ? "key" : "button",
                e.name);
      return;
    }
    e.name = *name;
  }
  injected_.push_back(std::move(e));
}

bool InputSystem::FingerDown(int finger) const {
  return finger >= 0 && finger < kMaxFingers && fingers_[finger].down;
}

Vec2 InputSystem::FingerPosition(int finger) const {
  return finger >= 0 && finger < kMaxFingers ? fingers_[finger].position : Vec2{0, 0};
}

// Uses find, so asking about an axis that has not moved gives 0 without adding an entry.
float InputSystem::Axis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void InputSystem::DeliverInput() {
  std::uint64_t count = runtime_.FrameCount();
  // The count already includes the running frame: a count of 13 means frame 12. The test keeps a
  // call made before the first frame at 0 instead of -1.
  frame_ = count > 0 ? std::int64_t(count) - 1 : 0;

  // Only what describes a single frame is cleared. keys_, buttons_, axes_ and the fingers' down
  // flags carry over, as a held key sends no new event.
  events_.clear();
  keysDown_.clear();
  keysUp_.clear();
  buttonsDown_.clear();
  buttonsUp_.clear();
  typed_.clear();
  focusLost_ = false;
  for (auto& f : fingers_) f.releasedThisFrame = false;

  std::vector<InputEvent> incoming;
  // Tried every frame until it succeeds, since the window may be created after this system.
  if (pollDevices_ && !pump_ && SDL_WasInit(SDL_INIT_VIDEO)) pump_ = std::make_unique<SdlInputPump>();
  if (pump_) {
    auto news = pump_->Poll(incoming);
    if (news.quit) quit_ = true;
    // Raised before this frame's events are applied, so handlers still see the keys and fingers
    // held at the end of the last frame.
    if (news.resized) OnWindowResized.Invoke(news.width, news.height);
  }
  script_.TakeUpTo(frame_, incoming);
  incoming.insert(incoming.end(), injected_.begin(), injected_.end());
  injected_.clear();

  // Apply comes first because it may rewrite the event, turning a repeated press into a move, and
  // Append must store the rewritten form.
  for (auto& e : incoming)
    if (Apply(e)) Append(std::move(e));

  touchCount_ = 0;
  // A finger that is pressed and lifted within the same frame is no longer down but still counts
  // once, so a quick tap is not missed.
  for (auto& f : fingers_)
    if (f.down || f.releasedThisFrame) ++touchCount_;

  // The merged list is written, before any listener runs. A frame without events causes no flush.
  for (auto& e : events_) recorder_.Write(frame_, e);
  if (!events_.empty()) recorder_.Flush(frame_);

  // Listeners are served from a copy, so the loop does not depend on events_ staying unchanged
  // while they run.
  auto delivered = events_;
  for (auto& e : delivered) OnEvent.Invoke(e);
}

// The return value decides whether the event exists for the rest of the frame: on false it is
// neither recorded nor raised.
bool InputSystem::Apply(InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Pointer: {
      // The input pump numbers touches without an upper limit, so an eleventh finger arrives as 10
      // and is dropped here.
      if (e.finger < 0 || e.finger >= kMaxFingers) return false;
      Finger& f = fingers_[e.finger];
      // Stored before the phase is looked at, so a mouse moving with no button held still updates
      // FingerPosition although its event is dropped.
      f.position = e.position;
      switch (e.phase) {
        case PointerPhase::Down:
          // A second press of a finger that is down is only a move.
          if (f.down) e.phase = PointerPhase::Move;
          f.down = true;
          return true;
        case PointerPhase::Move:
          return f.down;
        case PointerPhase::Up:
          if (!f.down) return false;
          f.down = false;
          f.releasedThisFrame = true;
          return true;
      }
      return false;
    }
    case InputEvent::Kind::Key:
      if (e.down) {
        // insert reports false for a key already held, so a press from a second source is not a
        // new one. A press and release in one frame leave the key in both keysDown_ and keysUp_.
        if (!keys_.insert(e.name).second) return false;
        keysDown_.insert(e.name);
      } else {
        if (!keys_.erase(e.name)) return false;
        keysUp_.insert(e.name);
      }
      return true;
    case InputEvent::Kind::Button:
      if (e.down) {
        if (!buttons_.insert(e.name).second) return false;
        buttonsDown_.insert(e.name);
      } else {
        if (!buttons_.erase(e.name)) return false;
        buttonsUp_.insert(e.name);
      }
      return true;
    case InputEvent::Kind::Axis: {
      // A new axis starts at 0 here, so a first report of 0 counts as no change.
      float& v = axes_[e.name];
      if (v == e.value) return false;
      v = e.value;
      return true;
    }
    case InputEvent::Kind::Text:
      if (e.text.empty()) return false;
      // Several text events in a frame join up: "1" and then "2" give "12".
      typed_ += e.text;
      return true;
    case InputEvent::Kind::Focus:
      // Window systems repeat themselves; only a change counts (and is recorded).
      if (e.focused == focused_) return false;
      focused_ = e.focused;
      if (!focused_) focusLost_ = true;
      return true;
  }
  return false;
}

void InputSystem::Append(InputEvent e) {
  // Moves of one finger within a frame collapse into its last position, and so do an axis's values:
  // the interface sees one drag per finger and frame, and recordings stay small.
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    bool sameSource = e.kind == it->kind && (e.kind == InputEvent::Kind::Pointer
                                                 ? it->finger == e.finger
                                                 : e.kind == InputEvent::Kind::Axis && it->name == e.name);
    if (!sameSource) continue;
    bool mergeable = (e.kind == InputEvent::Kind::Pointer && e.phase == PointerPhase::Move &&
                      it->phase == PointerPhase::Move) ||
                     e.kind == InputEvent::Kind::Axis;
    // The merged event keeps the older one's place in the order. Down at 10, Move to 12 and Move
    // to 20 become Down at 10 and Move to 20.
    if (mergeable) {
      *it = std::move(e);
      return;
    }
    // The newest event of this finger is a press or release, or the new one is. Searching further
    // back would merge a move across that press or release.
    break;
  }
  events_.push_back(std::move(e));
}

}  // namespace rt

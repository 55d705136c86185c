#pragma once
#include <array>
#include <cstdint>

#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/input/InputEvent.h"
#include "runtime/ui/PointerEventData.h"

namespace rt {

class InputField;
class InputSystem;
class Runtime;
class SceneObject;

// Routes the input system's pointer events to the user interface, at the input step of every frame
// (before any component updates), and typing to the focused text field.
//
// A press goes to the topmost object under the finger that catches the pointer: an object whose rect
// holds the point and that has a raycast-target graphic (image, or a label marked so) or a component
// implementing a pointer handler. From there the press target is the nearest object, that one or an
// ancestor, with a press, release or click handler, and the drag target the nearest with a drag
// handler (see PointerHandlers.h for what each receives). Every finger is routed on its own.
class EventSystem {
 public:
  // Pixels the pointer must move from where it was pressed before a drag begins.
  static constexpr float kDragThreshold = 10;

  // Listens to `input` (the current input system if none is given), which must outlive it.
  explicit EventSystem(Runtime& runtime, InputSystem* input = nullptr);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* Current();

  // One input event (pointer positions in pixels from the top-left, as the input system has them).
  void Handle(const InputEvent& event);

  // The topmost object that catches the pointer at a screen point (pixels from the bottom-left).
  SceneObject* Raycast(Vec2 screenPoint) const;
  // Whether a finger's press is being dragged.
  bool Dragging(int finger) const;

  InputField* Focused() const;
  void SetFocus(InputField* field);

  float dragThreshold = kDragThreshold;

 private:
  struct FingerState {
    bool down = false;
    bool dragging = false;
    bool clickable = false;
    Vec2 pressPosition{0, 0};
    Vec2 lastDragPosition{0, 0};
    Ref<SceneObject> pressTarget;
    Ref<SceneObject> dragTarget;
  };

  void PointerDown(int finger, Vec2 at);
  void PointerMove(int finger, Vec2 at);
  void PointerUp(int finger, Vec2 at);
  void Key(const InputEvent& event);
  PointerEventData Data(const FingerState& f, int finger, Vec2 at, SceneObject* hit) const;

  Runtime& runtime_;
  InputSystem* input_ = nullptr;
  Subscription inputEvents_;
  std::array<FingerState, 10> fingers_{};
  Ref<InputField> focused_;
  EventSystem* previous_ = nullptr;
};

}  // namespace rt

/*
 * Turns input events into calls on user-interface components. Each finger has a slot in fingers_
 * that lasts from press to release: PointerDown fills it with the press and drag targets,
 * PointerMove may turn it into a drag, and PointerUp clears it and decides whether there was a
 * click. Targets are kept as Refs between events, since their objects may be destroyed meanwhile.
 * Text and keys skip the slots and go to the focused field.
 */
#include "runtime/ui/EventSystem.h"

#include <SDL2/SDL.h>

#include <glm/gtx/norm.hpp>

#include "runtime/core/Runtime.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/PointerHandlers.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UiOrder.h"

namespace rt {
namespace {

// The newest instance; the one it displaced is remembered in its previous_.
EventSystem* current = nullptr;

// Disabled components do not count, so a search with NearestUp passes over them to the parent.
template <class H>
bool Handles(const SceneObject& o) {
  for (auto& c : o.Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

bool HandlesPress(const SceneObject& o) {
  return Handles<IPointerDownHandler>(o) || Handles<IPointerUpHandler>(o) || Handles<IPointerClickHandler>(o);
}

// Drag handlers count here but not in HandlesPress: an object with only those stops the pointer,
// while its press target is sought among its ancestors.
bool CatchesPointer(const SceneObject& o) {
  for (auto& c : o.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<IPointerDownHandler*>(c.get()) || dynamic_cast<IPointerUpHandler*>(c.get()) ||
        dynamic_cast<IPointerClickHandler*>(c.get()) || dynamic_cast<IDragHandler*>(c.get()) ||
        dynamic_cast<IBeginDragHandler*>(c.get()) || dynamic_cast<IEndDragHandler*>(c.get()))
      return true;
  }
  return false;
}

// Starts with `o` itself. A null `o` gives null, so a press on empty space needs no special case.
template <class Pred>
SceneObject* NearestUp(SceneObject* o, Pred pred) {
  for (; o; o = o->Parent())
    if (pred(*o)) return o;
  return nullptr;
}

// Calls `f` on every live component of `target` that implements H. A handler may add or remove
// components, or destroy things, while it runs; the list is taken first and checked as it goes.
template <class H, class F>
void Send(SceneObject* target, F f) {
  if (!target || !target->ActiveInHierarchy()) return;
  std::vector<Ref<Component>> list;
  for (auto& c : target->Components()) list.push_back(c->Self());
  for (auto& ref : list) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) f(*h);
  }
}

// One handler that opts out is enough. The drag then begins at the first move event, whatever the
// distance; as a release also passes through PointerMove, even a still tap on such an object
// becomes a drag and gives no click.
bool UsesThreshold(SceneObject* target) {
  if (!target) return true;
  for (auto& c : target->Components())
    if (auto* d = dynamic_cast<IDragHandler*>(c.get());
        d && c->IsActiveAndEnabled() && !d->UsesDragThreshold())
      return false;
  return true;
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime, InputSystem* input)
    : runtime_(runtime), input_(input ? input : InputSystem::Current()), previous_(current) {
  current = this;
  if (input_) inputEvents_ = input_->OnEvent.Subscribe([this](const InputEvent& e) { Handle(e); });
}

EventSystem::~EventSystem() {
  inputEvents_.Reset();
  // Only the current instance restores its predecessor, so instances must be destroyed newest
  // first, or previous_ would point at one that is gone.
  if (current == this) current = previous_;
}

EventSystem* EventSystem::Current() {
  return current;
}

InputField* EventSystem::Focused() const {
  return focused_.Get();
}

void EventSystem::SetFocus(InputField* field) {
  InputField* old = focused_.Get();
  if (old == field) return;
  // Set before the fields are told, so code they run sees the new focus, and a nested call for the
  // same field returns at once.
  focused_ = field ? field->SelfAs<InputField>() : Ref<InputField>();
  if (old) old->EndEdit();
  if (field) field->Focus();
  // On a phone this brings up the on-screen keyboard.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (field)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
}

bool EventSystem::Dragging(int finger) const {
  return finger >= 0 && finger < int(fingers_.size()) && fingers_[finger].dragging;
}

SceneObject* EventSystem::Raycast(Vec2 screenPoint) const {
  auto nodes = UiOrder::Collect(runtime_);
  // Walks the order backwards, so the last object that catches the point wins.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (CatchesPointer(*it->object) && it->rect->ContainsScreenPoint(screenPoint)) return it->object;
  return nullptr;
}

void EventSystem::Handle(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Pointer: {
      // The finger is an index into fingers_, so only 0 to 9 are routed.
      if (e.finger < 0 || e.finger >= int(fingers_.size())) return;
      // Input counts pixels from the top-left; the UI measures screen points from the bottom-left.
      Vec2 at{e.position.x, float(Screen::Height()) - e.position.y};
      if (e.phase == PointerPhase::Down)
        PointerDown(e.finger, at);
      else if (e.phase == PointerPhase::Move)
        PointerMove(e.finger, at);
      else
        PointerUp(e.finger, at);
      return;
    }
    case InputEvent::Kind::Text:
      if (InputField* f = Focused()) f->Type(e.text);
      return;
    case InputEvent::Kind::Key:
      Key(e);
      return;
    default:
      return;
  }
}

void EventSystem::Key(const InputEvent& e) {
  InputField* f = Focused();
  if (!f || !e.down) return;
  if (e.name == "backspace")
    f->Backspace();
  else if (e.name == "return" || e.name == "keypad enter" || e.name == "escape")
    f->EndEdit();
}

PointerEventData EventSystem::Data(const FingerState& f, int finger, Vec2 at, SceneObject* hit) const {
  PointerEventData d;
  d.finger = finger;
  d.position = at;
  d.pressPosition = f.pressPosition;
  d.dragging = f.dragging;
  d.pressTarget = f.pressTarget.Get();
  d.hitObject = hit;
  return d;
}

void EventSystem::PointerDown(int finger, Vec2 at) {
  FingerState& f = fingers_[finger];
  // Clears whatever a press without a release may have left.
  f = FingerState{};
  f.down = true;
  f.clickable = true;
  f.pressPosition = at;
  f.lastDragPosition = at;
  SceneObject* hit = Raycast(at);
  SceneObject* press = NearestUp(hit, HandlesPress);
  SceneObject* drag = NearestUp(hit, Handles<IDragHandler>);
  // Stored before any handler runs, because Data reads the press target from the slot.
  if (press) f.pressTarget = press->Self();
  if (drag) f.dragTarget = drag->Self();

  // A press anywhere but on the field being edited ends the edit.
  if (InputField* focused = Focused(); focused && &focused->Object() != press) SetFocus(nullptr);

  PointerEventData d = Data(f, finger, at, hit);
  Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::PointerMove(int finger, Vec2 at) {
  FingerState& f = fingers_[finger];
  if (!f.down) return;
  SceneObject* drag = f.dragTarget.Get();
  if (!drag) return;
  if (!f.dragging) {
    // Squared lengths save a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
    // and starts the drag.
    bool far = glm::length2(at - f.pressPosition) >= dragThreshold * dragThreshold;
    if (!far && UsesThreshold(drag)) return;
    // Set before OnBeginDrag, so the event and Dragging() both report the drag. The click is lost
    // for good, even if the finger returns.
    f.dragging = true;
    f.clickable = false;
    PointerEventData begin = Data(f, finger, at, nullptr);
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
  }
  // Moves below the threshold leave lastDragPosition at the press point, so the first delta covers
  // the whole way from there and the dragged object does not lag behind.
  Vec2 delta = at - f.lastDragPosition;
  if (delta == Vec2(0, 0)) return;
  f.lastDragPosition = at;
  PointerEventData d = Data(f, finger, at, nullptr);
  d.delta = delta;
  // Looked up again, since OnBeginDrag may have destroyed the target.
  Send<IDragHandler>(f.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerUp(int finger, Vec2 at) {
  // A release may move the finger a last bit; that movement belongs to the drag.
  PointerMove(finger, at);
  // Copied and cleared before the handlers run, so they find the finger free and the rest of the
  // release works on the copy.
  FingerState f = fingers_[finger];
  fingers_[finger] = FingerState{};
  if (!f.down) return;
  SceneObject* hit = Raycast(at);
  SceneObject* press = f.pressTarget.Get();
  PointerEventData d = Data(f, finger, at, hit);
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // The release may land on another child, such as a label inside a button; what counts is that
  // the search upwards reaches the same press target.
  if (f.clickable && press && NearestUp(hit, HandlesPress) == press)
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  // A drag has cleared `clickable`, so one press cannot give both a click and an end of drag.
  if (f.dragging) Send<IEndDragHandler>(f.dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

}  // namespace rt

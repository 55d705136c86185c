#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"
#include "runtime/ui/PointerHandlers.h"

namespace rt {
class Button;
}

namespace gridblast {

class CharacterSettings;

// The one-finger control on a full-screen input area. A drag anywhere works as a virtual stick that
// walks the player at full speed in the direction of the finger's travel from the stick's centre; a
// tap on the area, a release while two or more fingers touch, or the bomb button asks for a bomb.
// Both are published as events, which the first frame wires to the player, the follow camera, the
// footsteps and the bomb placer; the player's death unwires them again.
class OneKeyController : public rt::Component,
                         public rt::IPointerUpHandler,
                         public rt::IPointerClickHandler,
                         public rt::IDragHandler,
                         public rt::IEndDragHandler {
 public:
  // Squared lengths below this have no direction (the stick rests, the input is zero).
  static constexpr float kZeroSqr = 9.9999994e-11f;

  CharacterSettings* characterSettings = nullptr;  // the walking speed, read afresh every frame
  rt::Ref<rt::Button> _bombButton;

  // Every frame, with the walking velocity in screen axes (x right, y up the screen): length speed or 0.
  rt::Event<rt::Vec2> OnPointerDrag;
  // true for every bomb request.
  rt::Event<bool> OnAction;

  rt::Vec2 deltaNormal{0};  // the stick's deflection, length at most 1; zero while no drag is on
  bool dragged = false;     // a drag is in progress

  // The pointer input of the area.
  void OnDrag(const rt::PointerEventData& data) override;
  void OnEndDrag(const rt::PointerEventData& data) override;
  void OnPointerUp(const rt::PointerEventData& data) override;
  // Taps are told by the release; the click is taken only so that the area catches presses.
  void OnPointerClick(const rt::PointerEventData&) override {}

  // Adds a finger's movement in screen pixels (y up) to the stick: one tenth of the screen's width in
  // any direction is a full deflection, so the vertical travel is measured against the width too.
  void Deflect(rt::Vec2 pixelDelta);
  // The velocity this frame's deflection walks at.
  rt::Vec2 Velocity() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Wire();
  void Unwire();

  // What Wire connected: the player, camera and footsteps to the drags, the placer to the bomb
  // requests, the bomb button to them.
  std::vector<rt::Subscription> wiring_;
};

}  // namespace gridblast

#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"
#include "runtime/ui/PointerHandlers.h"

namespace rt {

class Graphic;

// The shared part of the controls (button, slider, toggle, text field): the interactable flag and the
// colours that tint the control's graphic while it is normal, pressed or disabled. The graphic is
// `targetGraphic`, or the image or label on the control's own object.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Rgba normalColor{1, 1, 1, 1};
  Rgba pressedColor{0.78f, 0.78f, 0.78f, 1};
  Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Ref<Graphic> targetGraphic;

  void SetInteractable(bool value) { interactable = value; }
  // Interactable, enabled and on an active object: the state in which it takes the pointer.
  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  bool IsPressed() const { return pressed_ && IsInteractable(); }
  // The tint for the graphic now.
  Rgba CurrentTint() const;
  Graphic* TargetGraphic() const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

 protected:
  Selectable() = default;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
  int pressCount_ = 0;
};

}  // namespace rt

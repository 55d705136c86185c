#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class CanvasGroup;
}

namespace gridblast {

// On a hint or a control of the round (the first-round hint, the tutorial hints, the arrow to the
// portal, the bomb button): keeps its tree out of sight while a ModalPanel is shown, so nothing of
// the play shows through a panel's dimmer or over its card. It fades the tree through the
// CanvasGroup on its object (adding one if there is none) instead of deactivating it, so whatever
// shows and hides the hint (a tutorial step, the first walk) keeps working underneath.
class HiddenUnderPanels : public rt::Component {
 public:
  rt::CanvasGroup* Group() const { return group_.Get(); }

 protected:
  void OnCreate() override;
  void OnEnable() override { Apply(); }
  // After every update, so a panel opened or closed during the frame counts before the drawing.
  void OnLateUpdate() override { Apply(); }

 private:
  void Apply();

  rt::Ref<rt::CanvasGroup> group_;
};

}  // namespace gridblast

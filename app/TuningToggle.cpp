#include "app/TuningToggle.h"

#include "game/tuning/GDPanel.h"
#include "runtime/core/Runtime.h"
#include "runtime/input/Input.h"

namespace gridblast {

void TuningToggle::BeforeFrame(bool keyPressed) {
  bool toggle = keyPressed;
  // Three fingers held for a moment: once per hold.
  if (rt::Input::TouchCount() >= 3) {
    if (heldSince_ < 0) {
      heldSince_ = runtime_.RealTime();
      heldFired_ = false;
    } else if (!heldFired_ && runtime_.RealTime() - heldSince_ >= kHoldSeconds) {
      heldFired_ = true;
      toggle = true;
    }
  } else {
    heldSince_ = -1;
  }
  // Closed and not asked to open: nothing to look for (a scan of every object each frame otherwise).
  if (!toggle && !open_) return;
  auto* panel = runtime_.FindObjectOfType<GDPanel>(true);
  if (!panel) return;
  rt::SceneObject& o = panel->Object();
  if (toggle) {
    open_ = !o.ActiveSelf();
  } else if (shownIn_ == panel) {
    // The panel's own close button hid it.
    open_ = o.ActiveSelf();
  }
  shownIn_ = panel;
  if (o.ActiveSelf() != open_) o.SetActive(open_);
}

}  // namespace gridblast

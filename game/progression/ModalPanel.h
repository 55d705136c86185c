#pragma once
#include "runtime/core/Component.h"

namespace gridblast {

// Marks a panel that covers the round: the shop and the win and lose panels. While any of them is
// shown, the round's hints and controls step out of sight (HiddenUnderPanels).
class ModalPanel : public rt::Component {
 public:
  static bool AnyOpen() { return open_ > 0; }

 protected:
  void OnEnable() override { ++open_; }
  void OnDisable() override { --open_; }

 private:
  // Shown panels; the runtime pairs every enable with a disable (also at a level's unloading), so
  // the count is back at 0 once the level is gone.
  static int open_;
};

}  // namespace gridblast

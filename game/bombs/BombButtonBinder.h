#pragma once
#include "runtime/core/Component.h"

namespace gridblast {

// Wires the button on its own object straight to the player's bomb placer at the first frame, then
// removes itself; the listener stays on the button.
class BombButtonBinder : public rt::Component {
 protected:
  void OnStart() override;
};

}  // namespace gridblast

#pragma once
#include "game/foundation/AutoClear.h"
#include "runtime/core/Component.h"

namespace gridblast {

// Gives the floor the level's colour: the first floor piece of a level paints the floor pieces'
// shared material once.
class FloorColorer : public rt::Component {
 public:
  // Set by the first floor piece of the level that runs its first frame.
  static AutoClear<bool> hasStarted;

 protected:
  void OnStart() override;
};

}  // namespace gridblast

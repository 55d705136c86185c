#pragma once
#include <vector>

#include "game/foundation/AutoClear.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

// Keeps the level's standing destructible boxes. The first box of a level also themes the boxes'
// shared material and knocks the remaining boxes down once every enemy is dead.
class BoxRegistry : public rt::Component {
 public:
  // The boxes registered in this level, in order of registration.
  static AutoClear<std::vector<rt::Ref<rt::SceneObject>>> boxes;
  // Set by the first box of the level that runs its first frame.
  static AutoClear<bool> firstCalled;

  // The all-dead listener: starts the clearing pass on the earliest registered box.
  static void ForceDisable();

 protected:
  void OnStart() override;

 private:
  void RemoveFromRegistry();
  void ApplyLevelTexture();
  // Hits one box per frame, the most recently registered first.
  rt::Routine DelayedDisable();
};

}  // namespace gridblast

#pragma once
#include <vector>

#include "game/foundation/AutoAction.h"
#include "game/foundation/AutoClear.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

// Keeps the level's living enemies and tells the level when the last of them has died: the remaining
// boxes are then knocked down and the bonuses fly to the player.
class EnemyRegistry : public rt::Component {
 public:
  // The enemies registered in this level, in order of registration.
  static AutoClear<std::vector<rt::Ref<rt::SceneObject>>> enemies;
  // Raised whenever a death leaves the list empty; its subscribers still read isAllDead as false.
  static AutoAction<> OnAllDead;
  // False at level start and whenever an enemy registers; true once OnAllDead has been raised.
  static AutoClear<bool> isAllDead;

 protected:
  void OnStart() override;

 private:
  void RemoveFromRegistry();
};

}  // namespace gridblast

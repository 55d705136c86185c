#pragma once
#include <vector>

#include "game/foundation/AutoClear.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

// Keeps the bonuses lying on the floor of the level, so that the round can collect them when it is won.
class BonusRegistry : public rt::Component {
 public:
  // The bonus objects on the floor, in order of registration.
  static AutoClear<std::vector<rt::Ref<rt::SceneObject>>> bonuses;

  // Disables the Bonus of every registered object, in list order; after the all-dead moment that
  // gives each of them to the player.
  static void DisableBonuses();

 protected:
  void OnStart() override;
  void OnDisable() override;
};

}  // namespace gridblast

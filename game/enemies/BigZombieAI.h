#pragma once
#include "game/enemies/ZombieAI.h"

namespace gridblast {

// The zombie's behaviour with the big zombie's statistics.
class BigZombieAI : public ZombieAI {
 protected:
  void ApplyParameters() override;
};

}  // namespace gridblast

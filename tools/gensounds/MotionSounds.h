#pragma once
#include "tools/gensounds/Sound.h"

namespace gridblast::tools {

// Sounds of things moving: steps, the portal, the catapult's spring and an enemy noticing the player.
struct MotionSounds {
  static Sound FootstepsLoop();
  static Sound Portal();
  static Sound Catapult();
  static Sound EnemyAlert();
};

}  // namespace gridblast::tools

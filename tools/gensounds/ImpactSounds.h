#pragma once
#include "tools/gensounds/Sound.h"

namespace gridblast::tools {

// Thuds, blasts and hits: noise and pitch-dropping sines.
struct ImpactSounds {
  static Sound BombPlace();
  static Sound Explosion();
  static Sound ExplosionSmall();
  static Sound Hit(int variant);
  static Sound PlayerHurt();
  static Sound BoxBreak();
  static Sound EnemyDeath();
};

}  // namespace gridblast::tools

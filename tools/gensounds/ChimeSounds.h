#pragma once
#include "tools/gensounds/Sound.h"

namespace gridblast::tools {

// Pickups, interface sounds and the round's jingles: tuned, bright, all in C major so they sit together.
struct ChimeSounds {
  static Sound Coin();
  static Sound Heal();
  static Sound Upgrade();
  static Sound ButtonClick();
  static Sound Win();
  static Sound Lose();
};

}  // namespace gridblast::tools

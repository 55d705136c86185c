#pragma once
#include "tools/gentextures/Image.h"

namespace gridblast::tools {

// The destructible crates, one look per level (1 = wood, 2 = metal, 3 = stone, 4 = ice, 5 = candy,
// 6 = lava). Every look keeps a dark outline and a lit top-left bevel, so boxes read as blocks from
// above at a few dozen pixels.
struct BoxTextures {
  static constexpr int kSize = 128;
  static Image Wood();
  static Image Metal();
  static Image Stone();
  static Image Ice();
  static Image Candy();
  static Image Lava();
};

}  // namespace gridblast::tools

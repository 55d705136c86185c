#pragma once
#include "tools/gentextures/Image.h"

namespace gridblast::tools {

// Surfaces of the arena: the floor tile, the wall and the portal.
struct TileTextures {
  // One grid cell: near-white with a soft border, so the level's floor colour tints it and the cells
  // read as a grid. Tiles seamlessly.
  static Image Floor();
  // Stone bricks in a running bond; tiles seamlessly.
  static Image Wall();
  // A glowing swirl on a disc, transparent outside it.
  static Image Portal();
};

}  // namespace gridblast::tools

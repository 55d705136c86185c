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
  // The portal's column of light: a bright core with soft streaked edges, fading out over its upper half.
  // Transparent at the sides and at the top edge; v = 0 (the bottom row) stands on the floor.
  static Image PortalBeam();
};

}  // namespace gridblast::tools

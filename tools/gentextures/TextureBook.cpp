/*
 * Lists the textures as data and draws one on request. Any recipe from the list can go to
 * MakeTexture by itself, in any order, because the generator is reseeded for each.
 */
#include "tools/gentextures/TextureBook.h"

#include "runtime/core/Random.h"
#include "tools/gentextures/BoxTextures.h"
#include "tools/gentextures/IconTextures.h"
#include "tools/gentextures/TileTextures.h"

namespace gridblast::tools {

const std::vector<TextureRecipe>& TextureBook() {
  // Built on the first call and kept, so the returned reference stays valid between calls. A seed
  // belongs to its entry, not its position, so entries can move without changing their pictures.
  static const std::vector<TextureRecipe> book = {
      {"box_level1", 201, &BoxTextures::Wood},
      {"box_level2", 202, &BoxTextures::Metal},
      {"box_level3", 203, &BoxTextures::Stone},
      {"box_level4", 204, &BoxTextures::Ice},
      {"box_level5", 205, &BoxTextures::Candy},
      {"box_level6", 206, &BoxTextures::Lava},
      {"floor_tile", 207, &TileTextures::Floor},
      {"wall", 208, &TileTextures::Wall},
      {"portal", 209, &TileTextures::Portal},
      {"coin", 210, &IconTextures::Coin},
      {"heart", 211, &IconTextures::Heart},
      {"bomb_button", 212, &IconTextures::BombButton},
      {"arrow", 213, &IconTextures::Arrow},
      {"hint_drag", 214, &IconTextures::HintDrag},
      {"bar_back", 215, &IconTextures::BarBack},
      {"bar_fill", 216, &IconTextures::BarFill},
      {"portal_beam", 217, &TileTextures::PortalBeam},
      {"pause_button", 218, &IconTextures::PauseButton},
  };
  return book;
}

Image MakeTexture(const TextureRecipe& recipe) {
  // Must come before the drawing, which may take random numbers from its first step.
  rt::Random::Seed(recipe.seed);
  return recipe.make();
}

}  // namespace gridblast::tools

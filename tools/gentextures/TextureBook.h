#pragma once
#include <cstdint>
#include <vector>

#include "tools/gentextures/Image.h"

namespace gridblast::tools {

// How to draw one texture: its file name (without ".png"), the seed its noise and scatter draw from,
// and the drawing.
struct TextureRecipe {
  const char* name;
  std::uint64_t seed;
  Image (*make)();
};

// Every texture the game ships, in the order they are written.
const std::vector<TextureRecipe>& TextureBook();

// Seeds the generator and runs a recipe.
Image MakeTexture(const TextureRecipe& recipe);

}  // namespace gridblast::tools

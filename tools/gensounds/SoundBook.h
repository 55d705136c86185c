#pragma once
#include <cstdint>
#include <vector>

#include "tools/gensounds/Sound.h"

namespace gridblast::tools {

// How to make one clip: its file name (without ".wav"), the seed its noise draws from, how loud its
// loudest sample gets, and whether it is a loop (loops get no fade at their edges).
struct SoundRecipe {
  const char* name;
  std::uint64_t seed;
  float peak;
  bool loop;
  Sound (*make)();
};

// Every sound effect the game ships, in the order they are written (16-bit WAV).
const std::vector<SoundRecipe>& SoundBook();
// The music loops, one per level theme (Ogg Vorbis: a few seconds of music would be large as WAV).
const std::vector<SoundRecipe>& MusicBook();

// Seeds the generator and runs a recipe, then fades and levels its clip.
Sound MakeSound(const SoundRecipe& recipe);

}  // namespace gridblast::tools

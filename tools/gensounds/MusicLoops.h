#pragma once
#include "tools/gensounds/Sound.h"

namespace gridblast::tools {

// The background loops, one for each level theme (content/textures/palette.md): four bars of chords,
// bass, an arpeggiated lead and drums. Every note is mixed in wrapped around the end, so whatever
// still rings at the end of the loop sounds at its start and the loop joins without a seam.
struct MusicLoops {
  static Sound Wood();   // warm marimba plucks in C major
  static Sound Metal();  // a chiptune drive in A minor
  static Sound Stone();  // slow bells over a pad in D minor
  static Sound Ice();    // high glassy bells in E minor, no drums
  static Sound Candy();  // a bouncy F major
  static Sound Lava();   // a dark, driving C minor
};

}  // namespace gridblast::tools

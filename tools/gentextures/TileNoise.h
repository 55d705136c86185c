#pragma once
#include <vector>

#include "runtime/core/Types.h"

namespace gridblast::tools {

// Noise that repeats every `period` lattice cells, so a texture built from it tiles without seams.
// The lattice is drawn from rt::Random when constructed: seed first for repeatable output.
class TileNoise {
 public:
  explicit TileNoise(int period);

  // Smooth value noise in 0..1 at lattice coordinates `p`.
  float Value(rt::Vec2 p) const;
  // Octaves of Value, each twice as fine and half as strong, in 0..1.
  float Fbm(rt::Vec2 p, int octaves) const;

  struct CellDistances {
    float nearest;  // distance to the closest feature point, in lattice cells
    float second;   // distance to the second closest
    int cell;       // index of the closest feature point's cell
  };
  // Cellular noise: one jittered feature point per lattice cell.
  CellDistances Cells(rt::Vec2 p) const;

 private:
  float Lattice(int x, int y) const;
  int period;
  std::vector<float> values;
  std::vector<rt::Vec2> points;
};

}  // namespace gridblast::tools

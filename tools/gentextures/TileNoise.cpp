/*
 * Fills two random tables once, then answers every noise query from them. Lookups wrap their cell
 * coordinates, so a query past one edge continues from the opposite one. Queries draw no random
 * numbers, so their order does not matter.
 */
#include "tools/gentextures/TileNoise.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "runtime/core/Random.h"

namespace gridblast::tools {
namespace {

int Wrap(int v, int period) {
  // The % operator keeps the sign of v, so with period 8 a v of -1 gives -1, then 7 after the
  // shift.
  return ((v % period) + period) % period;
}

float Fade(float t) {
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

TileNoise::TileNoise(int period) : period(period) {
  // The order and number of draws are part of the look: changing either alters the output for the
  // same seed.
  for (int i = 0; i < period * period; ++i) values.push_back(rt::Random::Value());
  for (int i = 0; i < period * period; ++i) {
    float x = rt::Random::Range(0.15f, 0.85f);
    float y = rt::Random::Range(0.15f, 0.85f);
    points.emplace_back(x, y);
  }
}

float TileNoise::Lattice(int x, int y) const {
  return values[Wrap(y, period) * period + Wrap(x, period)];
}

float TileNoise::Value(rt::Vec2 p) const {
  int x0 = static_cast<int>(std::floor(p.x));
  int y0 = static_cast<int>(std::floor(p.y));
  // Fade is flat at both ends, which hides creases along the lattice lines.
  float fx = Fade(p.x - x0);
  float fy = Fade(p.y - y0);
  float top = Lattice(x0, y0) + (Lattice(x0 + 1, y0) - Lattice(x0, y0)) * fx;
  float bottom = Lattice(x0, y0 + 1) + (Lattice(x0 + 1, y0 + 1) - Lattice(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

float TileNoise::Fbm(rt::Vec2 p, int octaves) const {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += Value(p) * weight;
    total += weight;
    // Doubling keeps the tiling, since a shift of one period becomes two whole periods.
    p *= 2.0f;
    weight *= 0.5f;
  }
  // Divides by the weights used, 0.875 for three octaves, to stay in 0..1. At least one octave is
  // needed.
  return sum / total;
}

TileNoise::CellDistances TileNoise::Cells(rt::Vec2 p) const {
  int cx = static_cast<int>(std::floor(p.x));
  int cy = static_cast<int>(std::floor(p.y));
  CellDistances out{1e9f, 1e9f, 0};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int index = Wrap(cy + dy, period) * period + Wrap(cx + dx, period);
      // The position uses the unwrapped cell and only the jitter wraps, so distances stay correct
      // across the seam.
      rt::Vec2 feature = rt::Vec2(cx + dx, cy + dy) + points[index];
      float d = glm::length(p - feature);
      if (d < out.nearest) {
        out.second = out.nearest;
        out.nearest = d;
        out.cell = index;
      } else if (d < out.second) {
        out.second = d;
      }
    }
  }
  return out;
}

}  // namespace gridblast::tools

#pragma once
#include <string>
#include <vector>

#include "runtime/core/Types.h"

namespace gridblast::tools {

using rt::Rgba;
using rt::Vec2;

// An RGBA picture of floats (straight, not premultiplied, alpha), painted in pixel coordinates from the
// top-left corner.
class Image {
 public:
  Image(int width, int height, Rgba fill = Rgba(0.0f));

  int Width() const { return width; }
  int Height() const { return height; }
  Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Composites `colour` (its alpha scaled by `coverage`) over the pixel.
  void Blend(int x, int y, Rgba colour, float coverage = 1.0f);
  // Writes an 8-bit PNG: RGB when every pixel is opaque, RGBA otherwise. On failure returns false and
  // puts the reason in `error`.
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  int width;
  int height;
  std::vector<Rgba> pixels;
};

}  // namespace gridblast::tools

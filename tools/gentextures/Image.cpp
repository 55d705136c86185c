/*
 * Keeps a picture as floats while it is painted and turns it into bytes only on saving. Blend is
 * the path for layered, antialiased drawing and drops pixels outside the picture, so shapes may
 * overhang the edges. SavePng clamps each channel as it rounds, so colours brighter than 1 survive
 * until then.
 */
#include "tools/gentextures/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <stb_image_write.h>

namespace gridblast::tools {

Image::Image(int width, int height, Rgba fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

void Image::Blend(int x, int y, Rgba colour, float coverage) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  Rgba& dst = At(x, y);
  float outA = a + dst.a * (1.0f - a);
  // Alpha is straight, so each colour is weighted by its own alpha and the sum divided by outA:
  // half-covered white over a clear pixel stays pure white at alpha 0.5.
  rt::Vec3 rgb = (rt::Vec3(colour) * a + rt::Vec3(dst) * dst.a * (1.0f - a)) / outA;
  dst = Rgba(rgb, outA);
}

bool Image::SavePng(const std::string& path, std::string& error) const {
  bool opaque = std::all_of(pixels.begin(), pixels.end(), [](const Rgba& p) { return p.a >= 1.0f; });
  int channels = opaque ? 3 : 4;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixels.size() * channels);
  for (const Rgba& p : pixels) {
    // Fully transparent pixels keep no colour, which keeps the files small.
    bool clear = p.a <= 0.0f;
    for (int c = 0; c < channels; ++c) {
      float v = clear ? 0.0f : std::clamp(p[c], 0.0f, 1.0f);
      bytes.push_back(static_cast<std::uint8_t>(std::lround(v * 255.0f)));
    }
  }
  if (!stbi_write_png(path.c_str(), width, height, channels, bytes.data(), width * channels)) {
    error = "the PNG encoder could not write the file";
    return false;
  }
  return true;
}

}  // namespace gridblast::tools

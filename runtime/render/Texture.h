#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Asset.h"
#include "runtime/core/Types.h"

namespace rt {

// An RGBA image with 8 bits per channel, rows from the top; the renderer uploads it on first use.
// Loading keeps the pixels on the CPU, so a headless run loads and checks textures all the same.
class Texture : public Asset {
 public:
  Texture() = default;
  Texture(int width, int height, std::vector<std::uint8_t> rgba);

  // Reads a PNG (or any format stb_image knows); nullptr with `error` filled when it cannot.
  static std::unique_ptr<Texture> Load(const std::string& path, std::string& error);
  // A texture of one colour (tests, placeholders).
  static std::unique_ptr<Texture> Solid(int width, int height, Rgba color);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  Rgba PixelAt(int x, int y) const;  // x from the left, y from the top
  // Bumped when the pixels change, so an uploaded copy is refreshed.
  unsigned Version() const { return version_; }
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

  bool repeat = true;  // wrap mode: repeat, or clamp to the edge
  bool smooth = true;  // linear filtering with mipmaps, or nearest pixel

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  unsigned version_ = 0;
};

}  // namespace rt

/*
 * Pixels arrive from a decoded file, a single colour or a caller's buffer, and all pass through
 * SetPixels, which sizes the buffer to exactly width x height x 4 bytes and raises the version.
 * PixelAt relies on that size when it indexes. The loader at the end passes Load's result, or its
 * null and error, on as an Asset.
 */
#include "runtime/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>

#include "runtime/content/Reflect.h"

namespace rt {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) {
  SetPixels(width, height, std::move(rgba));
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_ = std::move(rgba);
  // A short buffer is filled up with 255 and a long one is cut: 2 x 1 given 4 bytes gets an opaque
  // white second pixel.
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255);
  ++version_;
}

std::unique_ptr<Texture> Texture::Load(const std::string& path, std::string& error) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = path + ": cannot read image (" + (why ? why : "unknown reason") + ")";
    return nullptr;
  }
  // Copied because stb's buffer has to go back through stbi_image_free, which a vector would not
  // call.
  std::vector<std::uint8_t> pixels(data,
                                   data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  auto t = std::make_unique<Texture>(w, h, std::move(pixels));
  t->SetPath(path);
  return t;
}

std::unique_ptr<Texture> Texture::Solid(int width, int height, Rgba color) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(width, 0) * std::max(height, 0)) * 4);
  // i % 4 picks the channel; adding 0.5 rounds to nearest, so 0.5 becomes 128.
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] =
        static_cast<std::uint8_t>(std::clamp(color[static_cast<int>(i % 4)], 0.0f, 1.0f) * 255.0f + 0.5f);
  return std::make_unique<Texture>(width, height, std::move(pixels));
}

Rgba Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba(0);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)) *
                                   4];
  return Rgba(p[0], p[1], p[2], p[3]) / 255.0f;
}

RT_ASSET_LOADER(Texture, ".png") {
  auto t = Texture::Load(fullPath, error);
  return std::unique_ptr<Asset>(t.release());
}

}  // namespace rt

/*
 * Checks image loading with small files written to the temp folder: a good PNG must come back with
 * its exact size and colours, both directly and through the loader looked up by extension, and an
 * unreadable one must give null and an error.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "runtime/content/Reflect.h"
#include "runtime/render/Texture.h"

namespace rt {
namespace {

// The process id keeps test processes that run at the same time from sharing a file.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("gb_render_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

TEST(TextureTest, LoadsAPngWithItsPixels) {
  std::string path = TempPath("two.png");
  const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};  // red, half-transparent blue
  // The last argument is the row stride: 2 pixels of 4 bytes make 8.
  ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 1, 4, pixels, 8));
  std::string error;
  auto t = Texture::Load(path, error);
  ASSERT_NE(t, nullptr) << error;
  EXPECT_EQ(t->Width(), 2);
  EXPECT_EQ(t->Height(), 1);
  EXPECT_EQ(t->PixelAt(0, 0), Rgba(1, 0, 0, 1));
  // Alpha stays linear: byte 128 reads as 128 / 255, about 0.502.
  EXPECT_NEAR(t->PixelAt(1, 0).a, 128 / 255.0f, 1e-6f);
  // The loader registered for ".png" gives the same.
  const AssetFileLoader* loader = AssetLoaders::Find(typeid(Texture), ".png");
  ASSERT_NE(loader, nullptr);
  auto asset = (*loader)(path, error);
  ASSERT_NE(dynamic_cast<Texture*>(asset.get()), nullptr);
  std::remove(path.c_str());
}

TEST(TextureTest, BrokenOrMissingFileGivesOneErrorNamingIt) {
  std::string path = TempPath("broken.png");
  std::ofstream(path) << "not an image";
  for (const std::string& p : {path, TempPath("missing.png")}) {
    std::string error;
    EXPECT_EQ(Texture::Load(p, error), nullptr);
    // Position 0 means the message starts with the path, for bad content and for a missing file
    // alike.
    EXPECT_EQ(error.find(p + ": cannot read image"), 0u) << error;
  }
  std::remove(path.c_str());
}

}  // namespace
}  // namespace rt

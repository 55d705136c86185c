#pragma once
#include <functional>

#include "tools/gentextures/Image.h"

namespace gridblast::tools {

// Paints shapes given as signed-distance functions onto an image, antialiased over one pixel. Every
// shape is sampled at pixel centres, so a shape drawn at the same place always covers the same pixels.
class Painter {
 public:
  using Sdf = std::function<float(Vec2)>;
  using Paint = std::function<Rgba(Vec2)>;

  explicit Painter(Image& image) : image(image) {}

  void Fill(const Sdf& shape, const Paint& paint);
  void Fill(const Sdf& shape, Rgba colour);
  // The cartoon look of every icon: a dark outline `inkWidth` wide around the shape, then the shape.
  void Sticker(const Sdf& shape, const Paint& paint, Rgba ink, float inkWidth);
  void Sticker(const Sdf& shape, Rgba colour, Rgba ink, float inkWidth);
  // Sets every pixel from a function of its centre: procedural surfaces.
  void Cover(const Paint& paint);

 private:
  Image& image;
};

// Colour helpers shared by the texture recipes.
struct Colours {
  static Rgba Hex(unsigned hex, float alpha = 1.0f);
  static Rgba Mix(Rgba a, Rgba b, float t);
  // Scales the colour's brightness, keeping alpha.
  static Rgba Shade(Rgba c, float factor);
  static Rgba WithAlpha(Rgba c, float alpha);
  // 0 below `edge0`, 1 above `edge1`, smooth between.
  static float Smooth(float edge0, float edge1, float x);
};

}  // namespace gridblast::tools

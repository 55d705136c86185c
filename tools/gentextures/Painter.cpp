/*
 * Turns distance functions into pixels. Fill blends a paint by how much of each pixel the shape
 * covers, Sticker stacks two fills, and Cover replaces pixels outright, alpha included. The
 * plain-colour overloads wrap their colour in a constant paint and take the same path.
 */
#include "tools/gentextures/Painter.h"

#include <algorithm>

namespace gridblast::tools {

void Painter::Fill(const Sdf& shape, const Paint& paint) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      Vec2 p(x + 0.5f, y + 0.5f);
      // A centre 0.25 px inside the outline gets 0.75 coverage, one on it 0.5, and one 0.5 px or
      // more outside gets none.
      float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
      if (coverage > 0.0f) image.Blend(x, y, paint(p), coverage);
    }
  }
}

void Painter::Fill(const Sdf& shape, Rgba colour) {
  Fill(shape, [colour](Vec2) { return colour; });
}

void Painter::Sticker(const Sdf& shape, const Paint& paint, Rgba ink, float inkWidth) {
  // The ink also fills the interior, so it has to go down before the paint.
  Fill([&](Vec2 p) { return shape(p) - inkWidth; }, ink);
  Fill(shape, paint);
}

void Painter::Sticker(const Sdf& shape, Rgba colour, Rgba ink, float inkWidth) {
  Sticker(
      shape, [colour](Vec2) { return colour; }, ink, inkWidth);
}

void Painter::Cover(const Paint& paint) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) image.At(x, y) = paint(Vec2(x + 0.5f, y + 0.5f));
  }
}

Rgba Colours::Hex(unsigned hex, float alpha) {
  return Rgba(((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha);
}

Rgba Colours::Mix(Rgba a, Rgba b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Rgba Colours::Shade(Rgba c, float factor) {
  return Rgba(rt::Vec3(c) * factor, c.a);
}

Rgba Colours::WithAlpha(Rgba c, float alpha) {
  return Rgba(rt::Vec3(c), alpha);
}

float Colours::Smooth(float edge0, float edge1, float x) {
  // Reversed edges give a falling ramp: Smooth(3.5, 1.5, x) is 1 at 1.5 and 0 at 3.5. The edges
  // must differ, as their difference is the divisor.
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace gridblast::tools

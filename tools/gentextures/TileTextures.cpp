#include "tools/gentextures/TileTextures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/core/Random.h"
#include "tools/gentextures/Painter.h"
#include "tools/gentextures/Palette.h"
#include "tools/gentextures/Shapes.h"
#include "tools/gentextures/TileNoise.h"

namespace gridblast::tools {
namespace {

using C = Colours;

}  // namespace

Image TileTextures::Floor() {
  const int size = 128;
  const Rgba base = C::Hex(Palette::floorBase), line = C::Hex(Palette::floorLine);
  TileNoise noise(8);
  Image image(size, size);
  Painter painter(image);
  painter.Cover([&](Vec2 p) {
    float n = noise.Fbm(p / 16.0f, 4);
    Rgba c = C::Shade(base, 0.975f + 0.04f * n);
    // Each tile carries half of the grid line on every side, so neighbours join into one line.
    float e = std::min({p.x, p.y, size - p.x, size - p.y});
    c = C::Mix(c, line, C::Smooth(3.5f, 1.5f, e));
    // A faint raised lip just inside the line: lit on the top and left.
    bool lit = std::min(p.x, p.y) <= std::min(size - p.x, size - p.y);
    float lip = C::Smooth(6.0f, 3.0f, e) * C::Smooth(1.5f, 3.0f, e);
    return lit ? C::Mix(c, Rgba(1.0f), 0.6f * lip) : C::Mix(c, line, 0.35f * lip);
  });
  return image;
}

Image TileTextures::Wall() {
  const int size = 128;
  const float brickW = 64.0f, brickH = 32.0f, mortar = 2.0f;
  const Rgba stone = C::Hex(Palette::wallStone), dark = C::Hex(Palette::wallDark);
  const Rgba light = C::Hex(Palette::wallLight), mortarColour = C::Hex(Palette::wallMortar);
  const int rows = static_cast<int>(size / brickH), cols = static_cast<int>(size / brickW);
  std::vector<float> tone(rows * cols);
  for (float& t : tone) t = rt::Random::Range(0.9f, 1.08f);
  TileNoise noise(16);
  Image image(size, size);
  Painter painter(image);
  painter.Cover([&](Vec2 p) {
    int row = static_cast<int>(p.y / brickH);
    float shift = row % 2 == 1 ? brickW / 2 : 0.0f;
    float x = std::fmod(p.x + shift, static_cast<float>(size));
    int col = static_cast<int>(x / brickW);
    Vec2 local(x - col * brickW, p.y - row * brickH);
    // Distance into the brick from its nearest side, with the mortar joint taking `mortar` on each side.
    float e = std::min({local.x, local.y, brickW - local.x, brickH - local.y}) - mortar;
    float n = noise.Fbm(p / 8.0f, 4);
    if (e < 0.0f) return C::Mix(mortarColour, C::Shade(mortarColour, 1.15f), n);
    Rgba c = C::Shade(C::Mix(dark, light, 0.25f + 0.5f * n), tone[row * cols + col]);
    c = C::Mix(c, stone, 0.45f);
    bool lit = std::min(local.x, local.y) <= std::min(brickW - local.x, brickH - local.y);
    float rim = C::Smooth(4.0f, 0.0f, e);
    c = lit ? C::Mix(c, light, 0.6f * rim) : C::Mix(c, dark, 0.7f * rim);
    // The joint's edge softens into the mortar rather than cutting hard.
    return C::Mix(mortarColour, c, std::clamp(e + 0.5f, 0.0f, 1.0f));
  });
  return image;
}

Image TileTextures::Portal() {
  const int size = 256;
  const float radius = 124.0f;
  const Vec2 centre(size / 2.0f);
  const Rgba violet = C::Hex(Palette::portalViolet), cyan = C::Hex(Palette::portalCyan);
  const Rgba pink = C::Hex(Palette::portalPink);
  TileNoise noise(8);
  Image image(size, size);
  Painter painter(image);
  painter.Cover([&](Vec2 p) {
    Vec2 d = p - centre;
    float r = glm::length(d) / radius;
    float a = std::atan2(d.y, d.x);
    // Three arms winding in towards the bright heart.
    float arms = 0.5f + 0.5f * std::sin(3.0f * a + 9.0f * std::sqrt(r) * std::numbers::pi_v<float>);
    float wisps = noise.Fbm(Vec2(a / std::numbers::pi_v<float> * 4.0f + 4.0f, r * 6.0f), 3);
    Rgba c = C::Mix(violet, pink, C::Smooth(0.35f, 0.95f, arms) * 0.8f);
    c = C::Mix(c, cyan, C::Smooth(0.55f, 0.95f, arms * (0.6f + 0.6f * wisps)) * (0.3f + 0.6f * r));
    c = C::Shade(c, 0.75f + 0.35f * arms);
    c = C::Mix(c, Rgba(1.0f), std::exp(-r * r / 0.02f));
    // A bright rim, and a soft transparent falloff outside it.
    float ring = std::exp(-std::pow((r - 0.93f) / 0.035f, 2.0f));
    c = C::Mix(c, C::Mix(cyan, Rgba(1.0f), 0.5f), ring);
    float alpha = 1.0f - C::Smooth(0.95f, 1.02f, r);
    return C::WithAlpha(c, alpha);
  });
  // A few sparkles caught in the swirl.
  for (int i = 0; i < 14; ++i) {
    float a = rt::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    float r = rt::Random::Range(0.2f, 0.8f) * radius;
    float s = rt::Random::Range(1.2f, 2.6f);
    Vec2 at = centre + Vec2(std::cos(a), std::sin(a)) * r;
    std::vector<Vec2> star = Shapes::Star(at, s * 2.4f, s * 0.7f, 4);
    painter.Fill([&](Vec2 p) { return Shapes::Polygon(p, star); }, Rgba(1.0f, 1.0f, 1.0f, 0.9f));
  }
  return image;
}

Image TileTextures::PortalBeam() {
  const int width = 64, height = 256;
  const Rgba violet = C::Hex(Palette::portalViolet), cyan = C::Hex(Palette::portalCyan);
  TileNoise noise(8);
  Image image(width, height);
  Painter painter(image);
  painter.Cover([&](Vec2 p) {
    float across = std::abs(p.x / width - 0.5f) * 2.0f;  // 0 on the axis, 1 at the sides
    float up = 1.0f - p.y / height;                      // 0 at the floor, 1 at the top
    float core = std::exp(-std::pow(across / 0.28f, 2.0f));
    float halo = std::exp(-std::pow(across / 0.6f, 2.0f)) * (1.0f - C::Smooth(0.85f, 1.0f, across));
    // Streaks that run up the column; the noise repeats across the width, so the sides match.
    float streaks = 0.6f + 0.8f * noise.Fbm(Vec2(p.x / width * 8.0f, up * 1.5f), 2);
    Rgba c = C::Mix(violet, cyan, C::Smooth(0.95f, 0.4f, across));
    c = C::Mix(c, Rgba(1.0f), core * 0.85f);
    // Full strength over the lower half, so the column reads even where a wall hides its foot.
    float fade = (1.0f - C::Smooth(0.5f, 1.0f, up)) * C::Smooth(0.0f, 0.03f, up);
    float alpha = std::clamp(halo * 0.75f * streaks + core * 0.9f, 0.0f, 1.0f) * fade;
    return C::WithAlpha(c, alpha);
  });
  return image;
}

}  // namespace gridblast::tools

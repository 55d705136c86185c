#include "tools/gentextures/BoxTextures.h"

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

constexpr float N = BoxTextures::kSize;
constexpr float kSqrt2 = 1.41421356f;

using C = Colours;

float Edge(Vec2 p) {
  return std::min({p.x, p.y, N - p.x, N - p.y});
}

// True where the nearest border is the top or the left one: the sides the light comes from.
bool LitSide(Vec2 p) {
  return std::min(p.x, p.y) <= std::min(N - p.x, N - p.y);
}

// Lightens the lit borders and darkens the others, strongest at the outer edge.
Rgba Bevel(Rgba c, Vec2 p, float width, Rgba light, Rgba dark, float strength) {
  float e = Edge(p);
  if (e >= width) return c;
  float t = strength * (1.0f - e / width);
  return LitSide(p) ? C::Mix(c, light, t) : C::Mix(c, dark, t);
}

Rgba Outline(Rgba c, Vec2 p, Rgba ink, float width) {
  return C::Mix(c, ink, std::clamp(width + 0.5f - Edge(p), 0.0f, 1.0f));
}

// A domed round head: lit top-left, shaded bottom-right, with a dark rim and a glint.
void Stud(Painter& painter, Vec2 at, float radius, Rgba base, Rgba rim) {
  painter.Fill([=](Vec2 p) { return Shapes::Circle(p, at, radius + 0.8f); }, rim);
  painter.Fill([=](Vec2 p) { return Shapes::Circle(p, at, radius); },
               [=](Vec2 p) {
                 float t =
                     std::clamp(0.5f + glm::dot(p - at, Vec2(0.7f, 0.7f)) / (2.0f * radius), 0.0f, 1.0f);
                 return C::Mix(C::Mix(base, Rgba(1.0f), 0.45f), C::Shade(base, 0.6f), t);
               });
  Vec2 glint = at - Vec2(radius * 0.35f);
  painter.Fill([=](Vec2 p) { return Shapes::Circle(p, glint, radius * 0.3f); }, Rgba(1.0f, 1.0f, 1.0f, 0.8f));
}

// A thin crack that wanders from `from` in `direction`, with a side branch.
void Crack(Painter& painter, Vec2 from, float direction, int steps, Rgba colour, float width) {
  Vec2 at = from;
  float heading = direction;
  for (int i = 0; i < steps; ++i) {
    heading += rt::Random::Range(-0.6f, 0.6f);
    float length = rt::Random::Range(4.0f, 9.0f);
    Vec2 next = at + Vec2(std::cos(heading), std::sin(heading)) * length;
    float w = width * (1.0f - 0.5f * i / steps);
    painter.Fill([=](Vec2 p) { return Shapes::Segment(p, at, next, w); }, colour);
    if (i == steps / 2) {
      float side = heading + (rt::Random::Value() < 0.5f ? 0.9f : -0.9f);
      Vec2 tip = next + Vec2(std::cos(side), std::sin(side)) * rt::Random::Range(5.0f, 9.0f);
      painter.Fill([=](Vec2 p) { return Shapes::Segment(p, next, tip, w * 0.7f); }, colour);
    }
    at = next;
  }
}

}  // namespace

Image BoxTextures::Wood() {
  const Palette::Level& level = Palette::levels[0];
  const Rgba plank = C::Hex(level.boxMain), dark = C::Hex(level.boxDark), light = C::Hex(level.boxLight);
  const Rgba frame = C::Hex(level.boxAccent);
  const float f = 18.0f;                      // frame width
  const float plankHeight = (N - 2 * f) / 3;  // three planks between the frame pieces
  TileNoise grain(8);
  Image image(kSize, kSize);
  Painter painter(image);
  painter.Cover([&](Vec2 p) {
    float e = Edge(p);
    if (e < f) {
      bool horizontal = p.y < f || p.y > N - f;
      Vec2 g = horizontal ? Vec2(p.x / 40.0f, p.y / 4.0f) : Vec2(p.y / 40.0f + 3.3f, p.x / 4.0f);
      float stripes = 0.5f + 0.5f * std::sin((horizontal ? p.y : p.x) * 1.1f + grain.Fbm(g, 3) * 14.0f);
      Rgba c = C::Mix(frame, dark, 0.3f * std::pow(stripes, 3.0f));
      c = Bevel(c, p, f, light, dark, 0.35f);
      // The frame casts a shadow on the planks, and its inner edge catches a little light.
      c = C::Mix(c, dark, C::Smooth(f - 2.5f, f, e) * 0.6f);
      // Butt joints where the side pieces meet the top and bottom pieces.
      if (!horizontal)
        c = C::Mix(
            c, dark,
            std::clamp(1.5f - std::min(std::fabs(p.y - f), std::fabs(p.y - (N - f))), 0.0f, 1.0f) * 0.7f);
      return Outline(c, p, dark, 2.0f);
    }
    int index = std::clamp(static_cast<int>((p.y - f) / plankHeight), 0, 2);
    static constexpr float tone[] = {1.0f, 0.93f, 0.97f};
    Rgba base = C::Shade(plank, tone[index]);
    float n = grain.Fbm(Vec2(p.x / 48.0f + index * 2.7f, p.y / 8.0f), 3);
    float stripes = 0.5f + 0.5f * std::sin(p.y * 0.8f + n * 16.0f);
    Rgba c = C::Mix(base, C::Mix(base, dark, 0.55f), 0.35f * std::pow(stripes, 4.0f));
    c = C::Mix(c, light, 0.12f * C::Smooth(0.55f, 0.8f, n));
    float local = p.y - f - index * plankHeight;
    c = C::Mix(c, light, 0.25f * C::Smooth(3.0f, 0.0f, local));                     // lit top edge of a plank
    c = C::Mix(c, dark, 0.3f * C::Smooth(plankHeight - 3.0f, plankHeight, local));  // shaded bottom edge
    for (int k = 1; k < 3; ++k)
      c = C::Mix(c, dark, std::clamp(1.8f - std::fabs(p.y - (f + k * plankHeight)), 0.0f, 1.0f));
    c = C::Mix(c, dark, C::Smooth(f + 5.0f, f, e) * 0.45f);
    // The diagonal brace from the bottom-left to the top-right corner, with its shadow on the planks.
    float d = (p.x + p.y - N) / kSqrt2;
    c = C::Mix(c, dark, 0.45f * C::Smooth(13.0f, 9.0f, d) * C::Smooth(8.0f, 9.5f, d));
    float brace = std::clamp(9.5f - std::fabs(d), 0.0f, 1.0f);
    if (brace > 0.0f) {
      float u = (p.x - p.y) / kSqrt2;
      float s = 0.5f + 0.5f * std::sin(d * 1.2f + grain.Fbm(Vec2(u / 40.0f + 5.1f, d / 4.0f), 3) * 14.0f);
      Rgba b = C::Mix(frame, dark, 0.3f * std::pow(s, 3.0f));
      b = C::Mix(b, light, 0.4f * C::Smooth(-6.0f, -9.0f, d));
      b = C::Mix(b, dark, 0.5f * C::Smooth(6.0f, 9.0f, d));
      c = C::Mix(c, b, brace);
    }
    return c;
  });
  const Rgba nail = C::Hex(0x55555F);
  const Rgba nailRim = C::Shade(dark, 0.8f);
  for (Vec2 at : {Vec2(9.5f, 9.5f), Vec2(N - 9.5f, 9.5f), Vec2(9.5f, N - 9.5f), Vec2(N - 9.5f, N - 9.5f),
                  Vec2(f + 9.0f, N - f - 9.0f), Vec2(N - f - 9.0f, f + 9.0f)}) {
    Stud(painter, at, 3.2f, nail, nailRim);
  }
  return image;
}

// A painted steel crate: red panels behind a brass frame, raised cross ridges, brass rivets and a bolted
// brass plate, and a few chips where the paint has worn to the steel. Paint and brass keep it warm and
// saturated, far from the cool grey of the wall.
Image BoxTextures::Metal() {
  const Palette::Level& level = Palette::levels[1];
  const Rgba paint = C::Hex(level.boxMain), dark = C::Hex(level.boxDark), light = C::Hex(level.boxLight);
  const Rgba brass = C::Hex(level.boxAccent);
  const Rgba brassLight = C::Mix(brass, Rgba(1.0f), 0.55f), brassDark = C::Shade(brass, 0.55f);
  const Rgba steel = C::Hex(0x9AA3AE);
  const float f = 13.0f;
  TileNoise brush(8);
  TileNoise wear(32);
  Image image(kSize, kSize);
  Painter painter(image);
  painter.Cover([&](Vec2 p) {
    float e = Edge(p);
    if (e < f) {
      float n = brush.Fbm(Vec2(p.x / 40.0f, p.y / 40.0f) + Vec2(1.7f), 3);
      Rgba c = C::Mix(C::Shade(brass, 0.92f), C::Mix(brass, brassLight, 0.2f), n);
      c = Bevel(c, p, f, brassLight, brassDark, 0.6f);
      c = C::Mix(c, C::Shade(dark, 0.8f), std::clamp(1.6f - std::fabs(e - f + 0.8f), 0.0f, 1.0f));  // seam
      return Outline(c, p, C::Shade(dark, 0.6f), 2.0f);
    }
    // The painted panel, in the frame's shadow along its top and left.
    float n = brush.Fbm(Vec2(p.x / 64.0f, p.y / 3.0f), 3);
    Rgba c = C::Mix(C::Shade(paint, 0.9f), C::Mix(paint, light, 0.12f), n);
    float inner = e - f;
    if (LitSide(p)) c = C::Mix(c, dark, 0.4f * C::Smooth(5.0f, 0.0f, inner));
    // Two raised diagonal ridges, crossing in the centre: lit on their upper side, shaded below.
    for (float d : {(p.x - p.y) / kSqrt2, (p.x + p.y - N) / kSqrt2}) {
      float ridge = std::clamp(7.5f - std::fabs(d), 0.0f, 1.0f);
      if (ridge <= 0.0f) continue;
      Rgba r = C::Mix(paint, light, 0.35f * (1.0f - std::fabs(d) / 7.5f));
      r = C::Mix(r, d < 0.0f ? light : dark, C::Smooth(4.5f, 7.0f, std::fabs(d)) * 0.6f);
      c = C::Mix(c, r, ridge);
    }
    // Paint worn through to the steel in a few spots near the frame.
    float chip = wear.Fbm(p / 5.0f, 3) * C::Smooth(10.0f, 1.0f, inner);
    c = C::Mix(c, C::Shade(dark, 0.9f), C::Smooth(0.55f, 0.6f, chip) * 0.8f);  // the paint's chipped edge
    c = C::Mix(c, steel, C::Smooth(0.61f, 0.65f, chip));
    return c;
  });
  // A bolted brass plate where the ridges cross.
  Vec2 centre(N / 2, N / 2);
  painter.Fill([=](Vec2 p) { return Shapes::RoundBox(p, centre, Vec2(15.5f), 4.0f); }, C::Shade(dark, 0.8f));
  painter.Fill([=](Vec2 p) { return Shapes::RoundBox(p, centre, Vec2(14.0f), 3.0f); },
               [=](Vec2 p) {
                 float t = std::clamp((p.x + p.y - (N - 28.0f)) / 56.0f, 0.0f, 1.0f);
                 return C::Mix(brassLight, brass, t);
               });
  for (Vec2 o : {Vec2(-8, -8), Vec2(8, -8), Vec2(-8, 8), Vec2(8, 8)})
    Stud(painter, centre + o, 2.2f, steel, brassDark);
  // Rivets along the middle of the frame.
  for (float t : {6.5f, 36.0f, 64.0f, 92.0f, 121.5f}) {
    for (Vec2 at : {Vec2(t, 6.5f), Vec2(t, N - 6.5f), Vec2(6.5f, t), Vec2(N - 6.5f, t)}) {
      Stud(painter, at, 2.8f, brass, brassDark);
    }
  }
  return image;
}

// A block of warm terracotta-red sandstone: mottled, faintly layered, with a carved groove, cracks and
// moss. Its warm, saturated red sets it apart from the grey wall and the pale floor.
Image BoxTextures::Stone() {
  const Palette::Level& level = Palette::levels[2];
  const Rgba stone = C::Hex(level.boxMain), dark = C::Hex(level.boxDark), light = C::Hex(level.boxLight);
  const Rgba moss = C::Hex(level.boxAccent);
  TileNoise mottle(8);
  TileNoise grit(64);
  Image image(kSize, kSize);
  Painter painter(image);
  painter.Cover([&](Vec2 p) {
    float n = mottle.Fbm(p / 16.0f, 4);
    Rgba c = C::Mix(C::Shade(stone, 0.88f), C::Shade(stone, 1.08f), n);
    // Sandstone layers: soft, wavering bands across the block.
    float layers = 0.5f + 0.5f * std::sin(p.y * (2.0f * std::numbers::pi_v<float> * 7.0f / N) + n * 5.0f);
    c = C::Mix(c, C::Mix(stone, light, 0.35f), 0.3f * C::Smooth(0.6f, 1.0f, layers));
    c = C::Shade(c, 1.0f - 0.06f * C::Smooth(0.75f, 0.9f, grit.Value(p / 2.0f)));
    c = Bevel(c, p, 11.0f, light, dark, 0.65f);
    // A carved groove: a dark cut with a lit lower lip, inset from the edge.
    float e = Edge(p);
    float groove = std::clamp(1.6f - std::fabs(e - 27.0f), 0.0f, 1.0f);
    float lip = std::clamp(1.2f - std::fabs(e - 29.5f), 0.0f, 1.0f);
    bool lit = LitSide(p);
    c = C::Mix(c, lit ? dark : light, groove * 0.7f);
    c = C::Mix(c, lit ? light : dark, lip * 0.45f);
    // Moss creeping in at two corners.
    float corner = std::max(C::Smooth(46.0f, 0.0f, glm::length(p - Vec2(0.0f, N))),
                            C::Smooth(34.0f, 0.0f, glm::length(p - Vec2(N, 0.0f))));
    float m = mottle.Fbm(p / 10.0f + Vec2(3.0f), 3) * 0.6f + corner * 0.6f;
    Rgba mossy = C::Mix(C::Mix(moss, Rgba(1.0f), 0.15f), C::Shade(moss, 0.75f), grit.Value(p / 1.5f));
    c = C::Mix(c, mossy, C::Smooth(0.62f, 0.68f, m));
    return Outline(c, p, C::Shade(dark, 0.75f), 2.0f);
  });
  const Rgba crack = C::WithAlpha(C::Shade(dark, 0.7f), 0.9f);
  Crack(painter, Vec2(N - 12.0f, 44.0f), std::numbers::pi_v<float> * 0.9f, 6, crack, 1.2f);
  Crack(painter, Vec2(40.0f, 12.0f), std::numbers::pi_v<float> * 0.45f, 5, crack, 1.1f);
  Crack(painter, Vec2(70.0f, N - 12.0f), -std::numbers::pi_v<float> * 0.6f, 4, crack, 1.0f);
  return image;
}

Image BoxTextures::Ice() {
  const Palette::Level& level = Palette::levels[3];
  const Rgba ice = C::Hex(level.boxMain), dark = C::Hex(level.boxDark), light = C::Hex(level.boxLight);
  const Rgba frost = C::Hex(level.boxAccent);
  TileNoise cloud(8);
  Image image(kSize, kSize);
  Painter painter(image);
  painter.Cover([&](Vec2 p) {
    float n = cloud.Fbm(p / 20.0f, 4);
    // Mostly the deep ice colour, paling towards the top: clearly more saturated than floor and wall.
    Rgba c = C::Mix(light, ice, std::clamp(0.5f + 0.5f * p.y / N + (n - 0.5f) * 0.5f, 0.0f, 1.0f));
    c = Bevel(c, p, 11.0f, frost, dark, 0.75f);
    // Light streaks across the face, as on polished glass.
    if (Edge(p) > 11.0f) {
      float s = p.x + p.y;
      float band = std::clamp(7.0f - std::fabs(s - 72.0f) / kSqrt2, 0.0f, 1.0f) * 0.5f +
                   std::clamp(3.0f - std::fabs(s - 96.0f) / kSqrt2, 0.0f, 1.0f) * 0.4f;
      c = C::Mix(c, frost, band);
    }
    return Outline(c, p, C::Shade(dark, 0.75f), 2.0f);
  });
  // Frost cracks bursting from a point, and a few trapped bubbles.
  const Rgba line = C::WithAlpha(frost, 0.85f);
  Vec2 burst(84.0f, 80.0f);
  for (int i = 0; i < 6; ++i) {
    float a = 2.0f * std::numbers::pi_v<float> * (i + rt::Random::Range(-0.25f, 0.25f)) / 6.0f;
    Vec2 tip = burst + Vec2(std::cos(a), std::sin(a)) * rt::Random::Range(10.0f, 22.0f);
    painter.Fill([=](Vec2 p) { return Shapes::Segment(p, burst, tip, 0.7f); }, line);
    Vec2 mid = (burst + tip) * 0.5f;
    float b = a + (i % 2 == 0 ? 0.7f : -0.7f);
    Vec2 twig = mid + Vec2(std::cos(b), std::sin(b)) * 6.0f;
    painter.Fill([=](Vec2 p) { return Shapes::Segment(p, mid, twig, 0.5f); }, line);
  }
  for (int i = 0; i < 6; ++i) {
    float x = rt::Random::Range(22.0f, N - 22.0f);
    float y = rt::Random::Range(22.0f, N - 22.0f);
    Vec2 at(x, y);
    float r = rt::Random::Range(1.5f, 3.0f);
    painter.Fill([=](Vec2 p) { return std::fabs(Shapes::Circle(p, at, r)) - 0.5f; },
                 C::WithAlpha(frost, 0.7f));
  }
  return image;
}

Image BoxTextures::Candy() {
  const Palette::Level& level = Palette::levels[4];
  const Rgba pink = C::Hex(level.boxMain), dark = C::Hex(level.boxDark), cream = C::Hex(level.boxLight);
  const Rgba lemon = C::Hex(level.boxAccent);
  const float f = 9.0f;
  const float ribbon = 11.0f;
  Image image(kSize, kSize);
  Painter painter(image);
  painter.Cover([&](Vec2 p) {
    float e = Edge(p);
    Rgba c;
    if (e < f) {
      c = C::Mix(dark, pink, 0.25f);
      c = Bevel(c, p, f, cream, C::Shade(dark, 0.7f), 0.5f);
    } else {
      float s = std::sin(2.0f * std::numbers::pi_v<float> * (p.x + p.y) / 28.0f);
      // Pink stripes a little wider than the cream ones, so the box reads pink from afar.
      c = C::Mix(pink, cream, std::clamp(s * 4.0f - 0.3f, 0.0f, 1.0f));
      if (LitSide(p)) c = C::Mix(c, dark, 0.35f * C::Smooth(4.0f, 0.0f, e - f));
      // The ribbon tied around the box.
      float r = std::min(std::fabs(p.x - N / 2), std::fabs(p.y - N / 2));
      float band = std::clamp(ribbon + 0.5f - r, 0.0f, 1.0f);
      Rgba rc = C::Mix(lemon, C::Shade(lemon, 0.8f), C::Smooth(ribbon - 3.0f, ribbon, r));
      rc = C::Mix(rc, Rgba(1.0f), 0.5f * std::clamp(1.5f - std::fabs(r - 5.0f), 0.0f, 1.0f));
      c = C::Mix(c, rc, band);
    }
    // A soft gloss over the top-left.
    c = C::Mix(c, Rgba(1.0f), 0.15f * C::Smooth(60.0f, 10.0f, glm::length(p - Vec2(26.0f, 26.0f))));
    return Outline(c, p, C::Shade(dark, 0.7f), 2.0f);
  });
  Vec2 centre(N / 2, N / 2);
  const Rgba knotInk = C::Shade(lemon, 0.7f);
  for (float side : {-1.0f, 1.0f}) {
    Vec2 loop = centre + Vec2(side * 14.0f, -6.0f);
    painter.Fill([=](Vec2 p) { return std::fabs(Shapes::Circle(p, loop, 9.0f)) - 3.5f; }, knotInk);
    painter.Fill([=](Vec2 p) { return std::fabs(Shapes::Circle(p, loop, 9.0f)) - 2.5f; }, lemon);
  }
  painter.Sticker(
      [=](Vec2 p) { return Shapes::Circle(p, centre, 9.0f); },
      [=](Vec2 p) { return C::Mix(C::Mix(lemon, Rgba(1.0f), 0.4f), lemon, (p.y - centre.y + 9.0f) / 14.0f); },
      knotInk, 1.2f);
  return image;
}

// A dark basalt crate split by glowing cracks: the glow and its warm halo make it the warmest, most
// saturated thing on its row even though the rock itself is darker than the wall.
Image BoxTextures::Lava() {
  const Palette::Level& level = Palette::levels[5];
  const Rgba basalt = C::Hex(level.boxMain), dark = C::Hex(level.boxDark), hot = C::Hex(level.boxLight);
  const Rgba glow = C::Hex(level.boxAccent);
  const float f = 10.0f;
  const float cell = N / 5.0f;
  TileNoise cracks(5);
  TileNoise rock(16);
  Image image(kSize, kSize);
  Painter painter(image);
  painter.Cover([&](Vec2 p) {
    float e = Edge(p);
    float n = rock.Fbm(p / 8.0f, 3);
    Rgba c = C::Mix(dark, C::Mix(basalt, hot, 0.05f), 0.55f + 0.45f * n);
    auto cells = cracks.Cells(p / cell);
    float seam = (cells.second - cells.nearest) * cell;  // roughly pixels from the crack
    c = C::Mix(c, C::Shade(basalt, 1.25f), 0.3f * C::Smooth(0.45f, 0.0f, cells.nearest));
    float inside = C::Smooth(f, f + 6.0f, e);
    // Heat: a wide ember halo around every crack, the orange glow, then the yellow-hot core.
    c = C::Mix(c, C::Mix(dark, glow, 0.7f), 0.85f * std::exp(-seam / 9.0f) * inside);
    c = C::Mix(c, glow, 0.95f * std::exp(-seam / 4.5f) * inside);
    c = C::Mix(c, hot, std::clamp(2.8f - seam, 0.0f, 1.0f) * inside);
    if (e < f) {
      c = C::Mix(dark, basalt, 0.4f + 0.3f * n);
      c = Bevel(c, p, f, C::Mix(basalt, glow, 0.45f), C::Shade(dark, 0.6f), 0.6f);
      // Heat glows through the seam between frame and face.
      c = C::Mix(c, glow, 0.85f * std::clamp(2.0f - std::fabs(e - f + 1.0f), 0.0f, 1.0f));
    }
    return Outline(c, p, C::Shade(dark, 0.6f), 2.0f);
  });
  return image;
}

}  // namespace gridblast::tools

/*
 * Paints each icon back to front into a new image, so the order of the calls decides what covers
 * what. Shapes are functions giving a signed distance to an edge, negative inside: taking the
 * minimum joins two shapes, the maximum with a negated one cuts, and subtracting a number grows
 * the outline. Coordinates are literal pixels with y pointing down, laid out around x = 64, so
 * changing kSize would not scale the drawings.
 */
#include "tools/gentextures/IconTextures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/gentextures/Painter.h"
#include "tools/gentextures/Palette.h"
#include "tools/gentextures/Shapes.h"

namespace gridblast::tools {
namespace {

using C = Colours;
constexpr float N = IconTextures::kSize;
constexpr float kInk = 5.0f;

Rgba Ink() {
  return C::Hex(Palette::ink);
}

// Blends a colour from `top` at the top of a shape to `bottom` at its bottom.
Painter::Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
  // The share of `bottom` grows from 0 at y0 to 1 at y1, which must differ: from 10 to 118, y = 64
  // gives an even mix. The colours are captured by value, so the paint can outlive this call.
  return [=](Vec2 p) { return C::Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
}

// A crescent of light along the top-left inside a circle.
float Crescent(Vec2 p, Vec2 centre, float radius, float offset) {
  // Keeps what is inside the circle but outside a copy moved down and right by `offset` on both
  // axes. The sliver is thickest on the diagonal, about 1.41 times the offset: 7 gives 9.9 pixels.
  return std::max(Shapes::Circle(p, centre, radius), -Shapes::Circle(p, centre + Vec2(offset), radius));
}

// A minimum that rounds the crease where two shapes meet. Once the distances differ by `k` or more
// it is the plain minimum; where they are equal it goes k / 4 lower, so 0 and 0 with k = 3 give
// -0.75 and the joint fills out. `k` must be above zero.
float SmoothUnion(float a, float b, float k) {
  float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1.0f - h);
}

// With y pointing down, a positive angle turns clockwise on screen: (0, -28) by 40 degrees becomes
// about (18, -21.4), from straight up to the upper right.
Vec2 Rotate(Vec2 v, float degrees) {
  float a = degrees * std::numbers::pi_v<float> / 180.0f;
  return Vec2(v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a));
}

}  // namespace

Image IconTextures::Coin() {
  Image image(kSize, kSize);
  Painter painter(image);
  const Vec2 c(64.0f, 64.0f);
  const Rgba gold = C::Hex(Palette::coinGold), shade = C::Hex(Palette::coinShade);
  const Rgba light = C::Hex(Palette::coinLight);
  painter.Sticker([=](Vec2 p) { return Shapes::Circle(p, c, 54.0f); }, Vertical(gold, shade, 10.0f, 118.0f),
                  Ink(), kInk);
  painter.Fill([=](Vec2 p) { return Shapes::Circle(p, c, 43.0f); },
               Vertical(C::Mix(gold, light, 0.5f), gold, 21.0f, 107.0f));
  // The absolute distance turns the disc into a ring: 1.5 pixels to either side of radius 43,
  // which covers the edge of the face drawn before it.
  painter.Fill([=](Vec2 p) { return std::fabs(Shapes::Circle(p, c, 43.0f)) - 1.5f; },
               C::WithAlpha(shade, 0.9f));
  std::vector<Vec2> star = Shapes::Star(c + Vec2(0.0f, 2.0f), 27.0f, 12.0f, 5);
  // Grows the star by 2.5 pixels as a dark rim; the next fill puts the star at its true size on
  // top.
  painter.Fill([&](Vec2 p) { return Shapes::Polygon(p, star) - 2.5f; }, shade);
  painter.Fill([&](Vec2 p) { return Shapes::Polygon(p, star); },
               Vertical(C::Mix(light, Rgba(1.0f), 0.4f), light, 36.0f, 92.0f));
  painter.Fill([=](Vec2 p) { return Crescent(p, c, 49.0f, 7.0f); }, Rgba(1.0f, 1.0f, 1.0f, 0.55f));
  // The glint's centre lies about 52 pixels from the coin's, close to the rim at 54, so its points
  // reach past the coin and it needs an outline of its own.
  std::vector<Vec2> glint = Shapes::Star(Vec2(100.0f, 26.0f), 15.0f, 4.5f, 4);
  painter.Sticker([&](Vec2 p) { return Shapes::Polygon(p, glint); }, Rgba(1.0f), Ink(), 2.5f);
  return image;
}

Image IconTextures::Heart() {
  Image image(kSize, kSize);
  Painter painter(image);
  const Rgba red = C::Hex(Palette::red), dark = C::Hex(Palette::redDark), light = C::Hex(Palette::heartLight);
  // Shared by the outline and the shading so both follow one edge; the shading adds 7 to the
  // distance, which pulls its border 7 pixels inwards.
  auto heart = [](Vec2 p) { return Shapes::Heart(p, Vec2(64.0f, 114.0f), 98.0f); };
  painter.Sticker(heart, Vertical(C::Mix(red, light, 0.25f), C::Mix(red, dark, 0.6f), 16.0f, 114.0f), Ink(),
                  kInk);
  // A darker lower-right half gives the heart some roundness.
  painter.Fill(
      [&](Vec2 p) { return std::max(heart(p) + 7.0f, Shapes::Circle(p, Vec2(30.0f, 30.0f), 84.0f) * -1.0f); },
      C::WithAlpha(dark, 0.35f));
  painter.Fill([](Vec2 p) { return Shapes::Segment(p, Vec2(30.0f, 50.0f), Vec2(40.0f, 36.0f), 7.0f); },
               Rgba(1.0f, 1.0f, 1.0f, 0.85f));
  painter.Fill([](Vec2 p) { return Shapes::Circle(p, Vec2(50.0f, 30.0f), 4.0f); },
               Rgba(1.0f, 1.0f, 1.0f, 0.85f));
  return image;
}

Image IconTextures::PauseButton() {
  Image image(kSize, kSize);
  Painter painter(image);
  const Rgba blue = C::Hex(Palette::blue), blueDark = C::Hex(Palette::blueDark);
  const Vec2 c(64.0f, 64.0f);
  // The same thick disc as the bomb button, in the interface's blue.
  painter.Sticker([=](Vec2 p) { return Shapes::Circle(p, c, 57.0f); }, blueDark, Ink(), 4.0f);
  // The face is 4 pixels smaller in radius and 4 higher than the disc, so their tops meet at y = 7
  // while the bottoms lie at 113 and 121, leaving 8 pixels of dark edge. The gradient uses the
  // same 7 and 113; move them together.
  painter.Fill([=](Vec2 p) { return Shapes::Circle(p, c - Vec2(0.0f, 4.0f), 53.0f); },
               Vertical(C::Mix(blue, Rgba(1.0f), 0.25f), blue, 7.0f, 113.0f));
  painter.Fill([=](Vec2 p) { return Crescent(p, c - Vec2(0.0f, 4.0f), 49.0f, 6.0f); },
               Rgba(1.0f, 1.0f, 1.0f, 0.3f));
  // Two bold bars, big enough to read at a glance.
  for (float x : {-15.0f, 15.0f})
    painter.Sticker([=](Vec2 p) { return Shapes::RoundBox(p, c + Vec2(x, -4.0f), Vec2(8.5f, 25.0f), 4.0f); },
                    Rgba(1.0f), Ink(), 3.5f);
  return image;
}

Image IconTextures::BombButton() {
  Image image(kSize, kSize);
  Painter painter(image);
  const Rgba orange = C::Hex(Palette::orange), orangeDark = C::Hex(Palette::orangeDark);
  const Rgba body = C::Hex(Palette::bombBody), bodyLight = C::Hex(Palette::bombLight);
  const Vec2 c(64.0f, 64.0f);
  // The button: a thick disc whose darker lower edge shows below its face.
  painter.Sticker([=](Vec2 p) { return Shapes::Circle(p, c, 57.0f); }, orangeDark, Ink(), 4.0f);
  painter.Fill([=](Vec2 p) { return Shapes::Circle(p, c - Vec2(0.0f, 4.0f), 53.0f); },
               Vertical(C::Mix(orange, Rgba(1.0f), 0.25f), orange, 7.0f, 113.0f));
  painter.Fill([=](Vec2 p) { return Crescent(p, c - Vec2(0.0f, 4.0f), 49.0f, 6.0f); },
               Rgba(1.0f, 1.0f, 1.0f, 0.35f));
  // The bomb: body, cap, fuse and spark.
  const Vec2 b(58.0f, 70.0f);
  // About (76, 48.6): 28 pixels from the bomb's centre, just past its radius of 27, so the cap
  // straddles the rim.
  const Vec2 capCentre = b + Rotate(Vec2(0.0f, -28.0f), 40.0f);
  // Turning the point back by 40 degrees makes the upright box appear turned forward by 40, in
  // line with the direction from the bomb to the cap.
  auto cap = [=](Vec2 p) {
    return Shapes::RoundBox(Rotate(p - capCentre, -40.0f), Vec2(0.0f), Vec2(8.0f, 6.0f), 2.0f);
  };
  painter.Sticker([=](Vec2 p) { return Shapes::Circle(p, b, 27.0f); },
                  Vertical(bodyLight, body, 50.0f, 92.0f), Ink(), 3.0f);
  // Shifted down and right, this darker circle leaves the lighter body colour showing along the
  // upper left.
  painter.Fill([=](Vec2 p) { return Shapes::Circle(p, b + Vec2(4.0f, 5.0f), 22.0f); },
               C::WithAlpha(body, 0.7f));
  painter.Fill(
      [=](Vec2 p) { return Shapes::Segment(p, b + Vec2(-15.0f, -4.0f), b + Vec2(-8.0f, -15.0f), 4.5f); },
      Rgba(1.0f, 1.0f, 1.0f, 0.75f));
  // Drawn after the body so the cap's outline covers the rim of the bomb.
  painter.Sticker(cap, bodyLight, Ink(), 3.0f);
  // The fuse curls up from the cap towards the top-right.
  const Vec2 fuseStart = capCentre + Rotate(Vec2(0.0f, -6.0f), 40.0f);
  // Pulls the curve sideways first: the fuse leaves the cap almost level, then climbs steeply to
  // its end.
  const Vec2 control = fuseStart + Vec2(14.0f, -2.0f);
  const Vec2 fuseEnd(98.0f, 24.0f);
  auto fuse = [=](Vec2 p) {
    float d = 1e9f;
    Vec2 prev = fuseStart;
    // Approximates a quadratic curve by ten straight pieces and keeps the distance to the nearest.
    // Each piece starts where the last ended, so there are no gaps; halfway, at t = 0.5, the curve
    // passes about (91.4, 38).
    for (int i = 1; i <= 10; ++i) {
      float t = i / 10.0f;
      Vec2 q = (1 - t) * (1 - t) * fuseStart + 2 * (1 - t) * t * control + t * t * fuseEnd;
      d = std::min(d, Shapes::Segment(p, prev, q, 2.8f));
      prev = q;
    }
    return d;
  };
  painter.Sticker(fuse, C::Hex(Palette::fuse), Ink(), 2.5f);
  // Centred on the end of the fuse and drawn after it, so the star hides the cut end.
  std::vector<Vec2> spark = Shapes::Star(fuseEnd, 14.0f, 6.0f, 8);
  painter.Sticker([&](Vec2 p) { return Shapes::Polygon(p, spark); }, C::Hex(Palette::sparkYellow),
                  C::Hex(Palette::sparkOrange), 2.5f);
  painter.Fill([=](Vec2 p) { return Shapes::Circle(p, fuseEnd, 4.0f); }, Rgba(1.0f));
  return image;
}

Image IconTextures::Arrow() {
  Image image(kSize, kSize);
  Painter painter(image);
  const Rgba yellow = C::Hex(Palette::yellow), dark = C::Hex(Palette::yellowDark);
  // Corners are inset by the rounding radius so the rounded arrow keeps its size.
  const std::vector<Vec2> arrow = {{64.0f, 14.0f},  {110.0f, 60.0f}, {82.0f, 60.0f}, {82.0f, 112.0f},
                                   {46.0f, 112.0f}, {46.0f, 60.0f},  {18.0f, 60.0f}};
  // Moves the edge out by 4 pixels and rounds the corners: the tip goes from y = 14 to 10 and the
  // base from 112 to 116, the range the gradient below spans.
  auto shape = [&](Vec2 p) { return Shapes::Polygon(p, arrow) - 4.0f; };
  painter.Sticker(shape, Vertical(C::Mix(yellow, Rgba(1.0f), 0.3f), yellow, 10.0f, 116.0f), Ink(), kInk);
  // The right half folds away from the light.
  painter.Fill([&](Vec2 p) { return std::max(shape(p), 64.0f - p.x); }, C::WithAlpha(dark, 0.45f));
  // Runs parallel to the left slope of the arrowhead, about 8.5 pixels inside the line between its
  // corner points.
  painter.Fill([](Vec2 p) { return Shapes::Segment(p, Vec2(34.0f, 56.0f), Vec2(58.0f, 32.0f), 3.5f); },
               Rgba(1.0f, 1.0f, 1.0f, 0.8f));
  return image;
}

Image IconTextures::HintDrag() {
  Image image(kSize, kSize);
  Painter painter(image);
  const Rgba blue = C::Hex(Palette::blue), blueDark = C::Hex(Palette::blueDark);
  const Vec2 tip(58.0f, 26.0f);
  // The touch: a ripple under the fingertip and chevrons saying "either way".
  painter.Fill([=](Vec2 p) { return std::fabs(Shapes::Circle(p, tip, 17.0f)) - 2.5f; },
               C::WithAlpha(blue, 0.75f));
  for (float side : {-1.0f, 1.0f}) {
    // The sign of `side` mirrors the chevron: its point lies at x = 14 or 102 and its wings trail
    // 11 pixels back towards the finger, so both point outwards.
    Vec2 point = tip + Vec2(side * 44.0f, 0.0f);
    Vec2 wingA = point + Vec2(-side * 11.0f, -12.0f);
    Vec2 wingB = point + Vec2(-side * 11.0f, 12.0f);
    auto chevron = [=](Vec2 p) {
      // Joined into one shape before painting, so the ink runs around the whole chevron and not
      // across its point.
      return std::min(Shapes::Segment(p, wingA, point, 4.0f), Shapes::Segment(p, wingB, point, 4.0f));
    };
    painter.Sticker(chevron, blue, Ink(), 2.5f);
  }
  // The hand: index finger up, thumb at the side, the other fingers curled over the palm.
  auto hand = [=](Vec2 p) {
    // Finger, palm and thumb become one distance before the hand is painted, so a single outline
    // surrounds them. Painted separately, each would show its own ink where they meet.
    float d = Shapes::Segment(p, tip + Vec2(0.0f, 6.0f), Vec2(58.0f, 76.0f), 10.5f);
    d = SmoothUnion(d, Shapes::RoundBox(p, Vec2(70.0f, 88.0f), Vec2(22.0f, 19.0f), 13.0f), 3.0f);
    d = SmoothUnion(d, Shapes::Segment(p, Vec2(52.0f, 94.0f), Vec2(38.0f, 78.0f), 8.0f), 3.0f);
    return d;
  };
  const Vec2 cuff(71.0f, 114.0f);
  // Painted before the hand, whose palm reaches down to y = 107 and so overlaps the cuff's top at
  // 105.
  painter.Sticker([=](Vec2 p) { return Shapes::RoundBox(p, cuff, Vec2(19.0f, 9.0f), 4.0f); },
                  Vertical(blue, blueDark, 105.0f, 123.0f), Ink(), kInk);
  // The gradient is tied to image height, not to a shape, so the curled fingers match the palm
  // behind them.
  const Painter::Paint glove = Vertical(Rgba(1.0f), C::Hex(0xDDE3F0), 20.0f, 108.0f);
  painter.Sticker(hand, glove, Ink(), kInk);
  // Curled fingers, the nearest drawn last so each overlaps the one behind it.
  const Vec2 curled[] = {{95.0f, 80.0f}, {86.0f, 73.0f}, {75.0f, 68.0f}};
  const float radius[] = {7.5f, 8.5f, 9.0f};
  // Positions and radii pair up by index, so both arrays need the same length and order.
  for (int i = 0; i < 3; ++i) {
    Vec2 at = curled[i];
    float r = radius[i];
    painter.Sticker([=](Vec2 p) { return Shapes::Segment(p, at, at + Vec2(-3.0f, 8.0f), r); }, glove, Ink(),
                    3.5f);
  }
  // A nail on the pointing finger.
  painter.Fill([=](Vec2 p) { return Shapes::RoundBox(p, tip + Vec2(0.0f, 8.0f), Vec2(4.5f, 5.0f), 3.5f); },
               C::Hex(0xE6EBF5));
  return image;
}

Image IconTextures::BarBack() {
  Image image(kSize, 32);
  Painter painter(image);
  // The corner radius equals the half height of 15, which makes the ends half circles. The bar
  // spans 1 to 127 across and 1 to 31 down.
  painter.Fill([](Vec2 p) { return Shapes::RoundBox(p, Vec2(64.0f, 16.0f), Vec2(63.0f, 15.0f), 15.0f); },
               C::Hex(Palette::ink, 0.85f));
  return image;
}

Image IconTextures::BarFill() {
  Image image(kSize, 32);
  Painter painter(image);
  // Spans 6 to 122 across and 6 to 26 down, so laid over BarBack at the same size it leaves a
  // 5-pixel border on every side. Changing one bar's extents changes that border.
  painter.Fill([](Vec2 p) { return Shapes::RoundBox(p, Vec2(64.0f, 16.0f), Vec2(58.0f, 10.0f), 10.0f); },
               Vertical(Rgba(1.0f), C::Hex(0xD8D8D8), 6.0f, 26.0f));
  painter.Fill([](Vec2 p) { return Shapes::Segment(p, Vec2(14.0f, 10.5f), Vec2(114.0f, 10.5f), 1.5f); },
               Rgba(1.0f, 1.0f, 1.0f, 0.9f));
  return image;
}

}  // namespace gridblast::tools

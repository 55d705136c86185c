#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/render/Texture.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/UiOpaqueAreas.h"
#include "runtime/ui/UiOrder.h"
#include "tests/ui/UiFixture.h"

namespace rt::test {
namespace {

using PixelRect = UiOpaqueAreas::PixelRect;

// How often each pixel of a small screen is covered by the rects.
std::vector<int> Coverage(const std::vector<PixelRect>& rects, int w, int h) {
  std::vector<int> n(std::size_t(w * h), 0);
  for (const auto& r : rects)
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, h); ++y)
      for (int x = std::max(r.x0, 0); x < std::min(r.x1, w); ++x) ++n[std::size_t(y * w + x)];
  return n;
}

bool Inside(const PixelRect& r, int x, int y) {
  return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
}

TEST(UiOpaqueAreasSubtract, LeavesExactlyTheBoxWithoutTheHole) {
  const PixelRect box{10, 10, 30, 30};
  struct Case {
    const char* name;
    PixelRect hole;
    std::size_t pieces;
  } cases[] = {
      {"hole in the middle", {15, 15, 25, 25}, 4},
      {"hole over everything", {0, 0, 40, 40}, 0},
      {"hole over a corner", {20, 20, 40, 40}, 2},
      {"hole across the middle", {0, 15, 40, 25}, 2},
      {"hole along the left edge", {10, 10, 15, 30}, 1},
      {"hole touching the right edge from outside", {30, 10, 40, 30}, 1},
      {"hole far away", {50, 50, 60, 60}, 1},
  };
  for (const Case& c : cases) {
    std::vector<PixelRect> out;
    UiOpaqueAreas::Subtract(box, c.hole, out);
    EXPECT_EQ(out.size(), c.pieces) << c.name;
    std::vector<int> n = Coverage(out, 64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        int want = Inside(box, x, y) && !Inside(c.hole, x, y) ? 1 : 0;
        ASSERT_EQ(n[std::size_t(y * 64 + x)], want) << c.name << " at " << x << "," << y;
      }
  }
}

// A 200 x 100 screen with a canvas at one unit per pixel.
class UiOpaqueAreasTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(200, 100); }
  void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

  // A rect `size` units, its bottom-left corner `from` units from the screen's bottom-left.
  Image& AddImage(const std::string& name, Vec2 from, Vec2 size, Rgba color = {1, 1, 1, 1}) {
    RectTransform& r = ui.AddRect(name, size, from + size * 0.5f - Vec2(100, 50));
    Image& image = r.Object().AddComponent<Image>();
    image.color = color;
    return image;
  }
  std::vector<PixelRect> Find() {
    nodes = UiOrder::Collect(ui.runtime);
    areas.Find(nodes, 100);
    return areas.Outermost();
  }

  UiFixture ui;
  std::vector<UiOrder::Node> nodes;
  UiOpaqueAreas areas;
};

struct CoverCase {
  const char* name;
  void (*change)(Image&);
  bool covers;
  friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }
};

class WhatCovers : public UiOpaqueAreasTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(WhatCovers, OnlyUprightUntexturedImagesInFullColourAndNeverTheirEdge) {
  Image& image = AddImage("Card", {20.5f, 10}, {60, 40});
  GetParam().change(image);
  std::vector<PixelRect> found = Find();
  if (!GetParam().covers) {
    EXPECT_TRUE(found.empty());
    return;
  }
  // x 20.5 .. 80.5 and y 10 .. 50 from the bottom, rows 50 .. 90 from the top: whole pixels a pixel
  // in from every edge, so the anti-aliased rim never counts.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], (PixelRect{22, 51, 79, 89}));
}

Texture* OpaqueTexture() {
  static auto texture = Texture::Solid(2, 2, {1, 1, 1, 1});
  return texture.get();
}

INSTANTIATE_TEST_SUITE_P(
    Images, WhatCovers,
    ::testing::Values(CoverCase{"plain", [](Image&) {}, true},
                      CoverCase{"see-through colour", [](Image& i) { i.color.a = 0.99f; }, false},
                      CoverCase{"textured, even with an opaque texture",
                                [](Image& i) { i.texture = OpaqueTexture(); }, false},
                      CoverCase{"turned", [](Image& i) { i.Rect()->rotation = 10; }, false},
                      CoverCase{"faded by a group",
                                [](Image& i) { i.Object().AddComponent<CanvasGroup>().alpha = 0.5f; }, false},
                      CoverCase{"switched off", [](Image& i) { i.SetEnabled(false); }, false}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(UiOpaqueAreasTest, AFilledBarCoversOnlyItsFilledPart) {
  Image& bar = AddImage("Bar", {0, 0}, {100, 20});
  bar.fillMethod = FillMethod::Horizontal;
  bar.SetFillAmount(0.5f);
  std::vector<PixelRect> found = Find();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], (PixelRect{1, 81, 49, 99}));
}

TEST_F(UiOpaqueAreasTest, OnlyWhatIsPaintedLaterHides) {
  // A dimmer over the whole screen, a card over it, and a badge painted after the card.
  AddImage("Dimmer", {0, 0}, {200, 100}, {0, 0, 0, 0.8f});
  AddImage("Card", {50, 20}, {100, 60});
  AddImage("Badge", {90, 40}, {20, 20}, {1, 0, 0, 1});
  Find();
  ASSERT_EQ(nodes.size(), 3u);  // the three images in order
  const PixelRect card{51, 21, 149, 79}, badge{91, 41, 109, 59};
  std::vector<PixelRect> pieces;

  // The dimmer: everything but the card's inside is still seen, in pieces that do not overlap.
  const PixelRect screen{0, 0, 200, 100};
  ASSERT_TRUE(areas.VisiblePieces(0, screen, pieces));
  std::vector<int> n = Coverage(pieces, 200, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(n[std::size_t(y * 200 + x)], Inside(card, x, y) ? 0 : 1);

  // The card loses only the badge's inside; it never hides itself.
  ASSERT_TRUE(areas.VisiblePieces(1, {50, 20, 150, 80}, pieces));
  n = Coverage(pieces, 200, 100);
  EXPECT_EQ(n[std::size_t(50 * 200 + 100)], 0);  // under the badge
  EXPECT_EQ(n[std::size_t(30 * 200 + 60)], 1);

  // Nothing is painted after the badge, and a box wholly under the card is hidden altogether.
  EXPECT_FALSE(areas.VisiblePieces(2, badge, pieces));
  EXPECT_TRUE(areas.VisiblePieces(0, {60, 30, 80, 50}, pieces));
  EXPECT_TRUE(pieces.empty());

  // The renderer is told of the card alone: the badge lies inside it.
  std::vector<PixelRect> outermost = areas.Outermost();
  ASSERT_EQ(outermost.size(), 1u);
  EXPECT_EQ(outermost[0], card);
}

TEST_F(UiOpaqueAreasTest, AnImageCutIntoTooManyPiecesIsDrawnWhole) {
  AddImage("Back", {0, 0}, {200, 100}, {0, 0, 0, 0.5f});
  // A row of little opaque tiles across it.
  for (int i = 0; i < 30; ++i) AddImage("Tile", {float(6 * i + 2), 40}, {4, 20});
  Find();
  std::vector<PixelRect> pieces;
  EXPECT_FALSE(areas.VisiblePieces(0, {0, 0, 200, 100}, pieces));
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0], (PixelRect{0, 0, 200, 100}));
}

}  // namespace
}  // namespace rt::test

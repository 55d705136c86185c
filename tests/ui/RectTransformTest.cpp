/*
 * Checks where rects land on the fixture's 1080 x 1920 screen against positions worked out by
 * hand, in pixels with y up from the bottom. The tests write layout fields and read corners
 * straight afterwards without running a frame, so results have to follow the current field values.
 * Corner 0 is the bottom-left, 1 the top-left and 2 the top-right.
 */
#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

namespace rt::test {
namespace {

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(RectTransform, AnchorsPivotAndPositionPlaceTheRect) {
  UiFixture ui;
  auto& corner = ui.AddRect("corner", {200, 100}, {-20, -20});
  // Anchor and pivot are both top-right, so the offset of -20 puts that corner at (1060, 1900),
  // and the size reaches back to (860, 1800).
  corner.anchorMin = corner.anchorMax = {1, 1};
  corner.pivot = {1, 1};
  auto c = corner.ScreenCorners();
  ExpectNear(c[0], {860, 1800});  // bottom-left, y up from the bottom
  ExpectNear(c[2], {1060, 1900});

  auto& band = ui.AddRect("band", {}, {});
  band.anchorMin = {0, 0};
  band.anchorMax = {1, 0.5f};
  // Between split anchors the size is added to the anchored span: 1080 - 40 = 1040 wide and 960 +
  // 0 high, leaving 20 at each side.
  band.sizeDelta = {-40, 0};
  auto r = band.LocalRect();
  ExpectNear(r.Size(), {1040, 960});
  ExpectNear(band.ScreenCorners()[0], {20, 0});

  // A child lays out inside its parent's rect.
  auto& inner = ui.AddRect("inner", {10, 10}, {}, &band.Object());
  inner.anchorMin = inner.anchorMax = {0, 1};
  inner.pivot = {0, 1};
  ExpectNear(inner.ScreenCorners()[1], {20, 960});  // top-left corner at the band's top-left
}

TEST(RectTransform, TheCanvasScalesFromItsReferenceResolution) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // At 1080 x 960 the width ratio is 1 and the height ratio 0.5. A match of 0.5 gives their
  // geometric mean, sqrt(1 * 0.5) = 0.7071, not the average 0.75.
  for (Case c : {Case{{540, 960}, 0.5f, 0.5f}, Case{{1080, 960}, 0.0f, 1.0f}, Case{{1080, 960}, 1.0f, 0.5f},
                 Case{{1080, 960}, 0.5f, 0.70710678f}}) {
    UiFixture ui;
    auto& canvas = *ui.canvas->GetComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = c.match;
    // Has to follow the fixture, whose constructor sets the screen back to 1080 x 1920.
    Screen::SetSize(int(c.screen.x), int(c.screen.y));
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
    auto& r = ui.AddRect("r", {200, 100});
    auto corners = r.ScreenCorners();
    ExpectNear(corners[2] - corners[0], Vec2(200, 100) * c.scale);
    ExpectNear(r.ScreenPosition(), c.screen * 0.5f);
  }
}

TEST(RectTransform, RotationTurnsTheRectAboutItsPivot) {
  UiFixture ui;
  auto& r = ui.AddRect("r", {200, 100});
  r.rotation = 90;
  EXPECT_TRUE(r.ContainsScreenPoint({540, 960 + 90}));
  EXPECT_FALSE(r.ContainsScreenPoint({540 + 90, 960}));
  // Relative to the pivot, (-100, -50) turns into (50, -100), which added to (540, 960) gives
  // (590, 860).
  ExpectNear(r.ScreenCorners()[0], {590, 860});  // the bottom-left corner turned a quarter counter-clockwise
}

TEST(RectTransform, ScreenPositionLandsThePivotOnThePointInAnyParent) {
  UiFixture ui;
  ui.canvas->GetComponent<Canvas>()->referenceResolution = {2160, 3840};  // half a pixel per unit
  auto& parent = ui.AddRect("parent", {500, 500}, {100, 50});
  parent.rotation = 30;
  parent.scale = {2, 2};
  auto& bar = ui.AddRect("bar", {80, 10}, {}, &parent.Object());
  // Setting the position must undo the parent's turn and doubling as well as the canvas's half
  // scale, while z passes through unchanged.
  bar.SetScreenPosition({123.5f, 456.25f, 7});
  Vec3 p = bar.ScreenPosition();
  EXPECT_NEAR(p.x, 123.5f, 1e-3f);
  EXPECT_NEAR(p.y, 456.25f, 1e-3f);
  EXPECT_EQ(p.z, 7);
  EXPECT_TRUE(bar.ContainsScreenPoint({123.5f, 456.25f}));
}

TEST(RectTransform, ARectOnTheCanvasObjectIsTheWholeScreen) {
  UiFixture ui;
  auto& own = ui.canvas->AddComponent<RectTransform>();
  // This size has no effect, because a rect on the canvas object itself keeps the screen's extent.
  own.sizeDelta = {5, 5};
  ExpectNear(own.ScreenCorners()[2], {1080, 1920});
  EXPECT_EQ(own.GetCanvas(), ui.canvas->GetComponent<Canvas>());
}

}  // namespace
}  // namespace rt::test

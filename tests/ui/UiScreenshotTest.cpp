#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/core/Runtime.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Screen.h"
#include "runtime/render/Texture.h"
#include "runtime/render/Window.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiRenderer.h"
#include "tests/support/GlFixture.h"

namespace rt {
namespace {

// Draws a small interface through SDL's offscreen driver (a real GL context on Mesa) and reads the
// picture back.
class UiScreenshot : public gbtest::GlFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GlFixture::SetUp());
    ui = std::make_unique<UiRenderer>(runtime, *renderer);
    ASSERT_TRUE(ui->Active());
    runtime.CreateObject("Camera").AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    canvas = &runtime.CreateObject("Canvas");
    canvas->AddComponent<Canvas>().referenceResolution = {Screen::Width(), Screen::Height()};
  }
  void TearDown() override {
    ui.reset();
    renderer.reset();
  }

  RectTransform& Rect(const std::string& name, Vec2 size, Vec2 position) {
    auto& r = runtime.CreateObject(name, canvas).AddComponent<RectTransform>();
    r.sizeDelta = size;
    r.anchoredPosition = position;
    return r;
  }
  // Pixel at x from the left, y from the top.
  Rgba At(int x, int y) const {
    const std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return Rgba(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  void Draw() {
    runtime.Frame();
    ASSERT_TRUE(renderer->ReadLastFrame(pixels, width, height));
    ASSERT_EQ(width, Screen::Width());
  }
  int CountDark(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y).r < 0.5f;
    return n;
  }

  std::unique_ptr<UiRenderer> ui;
  SceneObject* canvas = nullptr;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(UiScreenshot, FillAmountCutsTheBarAndTextShows) {
  int w = Screen::Width(), h = Screen::Height();
  // A red bar across the middle, filled to 30 %, on a white panel; a black label above it.
  auto& panel = Rect("panel", {float(w), float(h)}, {0, 0});
  panel.Object().AddComponent<Image>().color = {1, 1, 1, 1};
  auto& bar = Rect("bar", {200, 40}, {0, 0});
  auto& fill = bar.Object().AddComponent<Image>();
  fill.color = {1, 0, 0, 1};
  fill.fillMethod = FillMethod::Horizontal;
  fill.SetFillAmount(0.3f);
  auto& label = Rect("label", {240, 80}, {0, 100});
  auto& text = label.Object().AddComponent<Text>();
  text.text = "120";
  text.fontSize = 48;
  text.color = {0, 0, 0, 1};
  text.alignment = TextAlignment::MiddleCenter;
  Draw();

  int left = w / 2 - 100, midY = h / 2;
  Rgba inFill = At(left + 30, midY), pastFill = At(left + 90, midY), outside = At(10, 10);
  EXPECT_GT(inFill.r, 0.9f);
  EXPECT_LT(inFill.g, 0.1f);
  EXPECT_GT(pastFill.g, 0.9f);  // white: the rest of the bar is not drawn
  EXPECT_GT(outside.g, 0.9f);
  // The fill ends at 30 % of the bar, give or take a pixel.
  int edge = left;
  while (edge < left + 200 && At(edge, midY).g < 0.5f) ++edge;
  EXPECT_NEAR(edge - left, 60, 1);

  // The label's box (centred 100 px above the middle) holds dark glyph pixels; a blank strip does not.
  int labelTop = midY - 100 - 40;
  int inked = CountDark(w / 2 - 120, labelTop, w / 2 + 120, labelTop + 80);
  EXPECT_GT(inked, 150);
  EXPECT_EQ(CountDark(0, h - 60, w, h - 10), 0);

  fill.SetFillAmount(1);
  text.Object().SetActive(false);
  Draw();
  EXPECT_GT(At(left + 190, midY).r, 0.9f);
  EXPECT_LT(At(left + 190, midY).g, 0.1f);
  EXPECT_EQ(CountDark(w / 2 - 120, labelTop, w / 2 + 120, labelTop + 80), 0);  // hidden labels do not draw

  if (const char* dir = std::getenv("GB_SCREENSHOT_DIR"))
    renderer->Screenshot((std::filesystem::path(dir) / "ui_fill_and_text.png").string());
}

TEST_F(UiScreenshot, TexturedImagesShowTheirTexture) {
  auto texture = Texture::Solid(4, 4, {0, 0, 1, 1});
  auto& r = Rect("picture", {100, 100}, {0, 0});
  auto& image = r.Object().AddComponent<Image>();
  image.texture = texture.get();
  Draw();
  Rgba c = At(Screen::Width() / 2, Screen::Height() / 2);
  EXPECT_LT(c.r, 0.1f);
  EXPECT_GT(c.b, 0.9f);
}

TEST_F(UiScreenshot, OpaquePanelsHideTheSceneWithoutChangingWhatShows) {
  // A white cube filling the middle of the view, a dimmer over the whole screen and an opaque card
  // over the top half; a pixel at the bottom of the card's inside, and the rows just below it.
  SceneObject& cube = runtime.CreateObject("Cube");
  cube.GetTransform().SetPosition({0, 0, 4});
  cube.AddComponent<MeshRenderer>().material = nullptr;
  int w = Screen::Width(), h = Screen::Height();
  Rect("dimmer", {float(w), float(h)}, {0, 0}).Object().AddComponent<Image>().color = {0, 0, 0, 0.5f};
  Rect("card", {float(w), float(h) / 2}, {0, float(h) / 4}).Object().AddComponent<Image>().color = {0, 0, 1,
                                                                                                    1};
  Draw();
  EXPECT_EQ(renderer->LastStats().coveredRects, 1);

  int midX = w / 2, cardBottom = h / 2;
  // Under the card: the card's blue. Right below it: the cube, dimmed, not the black of an unshaded
  // scene (a cover put in the wrong place shows here), and every pixel of the dimmer's row alike but
  // for the cube (a seam between the dimmer's pieces would break the row).
  Rgba onCard = At(midX, cardBottom - 3), belowCard = At(midX, cardBottom + 2);
  EXPECT_GT(onCard.b, 0.95f);
  EXPECT_LT(onCard.r, 0.05f);
  EXPECT_GT(belowCard.r, 0.2f);
  EXPECT_LT(belowCard.r, 0.6f);
  Rgba rowStart = At(0, cardBottom + 2);
  for (int x = 0; x < w; ++x) {
    Rgba c = At(x, cardBottom + 2);
    bool cube = c.r > 0.1f;
    if (!cube) {
      ASSERT_NEAR(c.r, rowStart.r, 1.0f / 255) << "x " << x;
    }
  }
}

}  // namespace
}  // namespace rt

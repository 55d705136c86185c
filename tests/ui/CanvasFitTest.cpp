#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/UiOrder.h"
#include "tests/ui/UiFixture.h"

namespace rt::test {
namespace {

struct Box {
  Vec2 min, max;
};

Box ScreenBox(const RectTransform& r) {
  auto c = r.ScreenCorners();
  Box b{c[0], c[0]};
  for (Vec2 p : c) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

struct WindowCase {
  const char* name;
  int width, height;
  Screen::Insets insets;
  friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

// A panel made like the shipped ones: a dimmer over the whole screen, on a Fit canvas whose
// reference is the card's 940 x 1560 plus margins, and the card 30 units above the middle.
class CanvasFit : public ::testing::TestWithParam<WindowCase> {
 protected:
  void SetUp() override {
    const WindowCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Screen::SetSafeInsets(c.insets);
    auto& canvas = *ui.canvas->GetComponent<Canvas>();
    canvas.referenceResolution = {1080, 1720};
    canvas.scaleMode = CanvasScaleMode::Fit;
    dimmer = &ui.AddRect("Dimmer", {}, {}, nullptr, true);
    card = &ui.AddRect("Card", {940, 1560}, {0, 30});
    card->safeArea = true;
  }
  void TearDown() override {
    Screen::SetSafeInsets({});
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }

  UiFixture ui;
  RectTransform* dimmer = nullptr;
  RectTransform* card = nullptr;
};

TEST_P(CanvasFit, TheCardFitsTheSafeAreaAndTheDimmerTheScreen) {
  const WindowCase& c = GetParam();
  Vec2 safeMin{c.insets.left, c.insets.bottom};
  Vec2 safeMax{c.width - c.insets.right, c.height - c.insets.top};
  Box b = ScreenBox(*card);
  constexpr float kSlack = 0.01f;
  EXPECT_GE(b.min.x, safeMin.x - kSlack);
  EXPECT_GE(b.min.y, safeMin.y - kSlack);
  EXPECT_LE(b.max.x, safeMax.x + kSlack);
  EXPECT_LE(b.max.y, safeMax.y + kSlack);
  // As large as it may be: the reference fills the safe area's width or its height.
  Vec2 safe = safeMax - safeMin;
  float scale = std::min(safe.x / 1080, safe.y / 1720);
  EXPECT_NEAR(b.max.x - b.min.x, 940 * scale, 0.01f);
  EXPECT_NEAR(b.max.y - b.min.y, 1560 * scale, 0.01f);
  // Centred in the safe area, not in the screen: a notch pushes it aside.
  Vec2 centre = (b.min + b.max) * 0.5f;
  EXPECT_NEAR(centre.x, (safeMin.x + safeMax.x) * 0.5f, 0.01f);
  EXPECT_NEAR(centre.y, (safeMin.y + safeMax.y) * 0.5f + 30 * scale, 0.01f);

  Box d = ScreenBox(*dimmer);
  EXPECT_NEAR(d.min.x, 0, 0.01f);
  EXPECT_NEAR(d.min.y, 0, 0.01f);
  EXPECT_NEAR(d.max.x, c.width, 0.01f);
  EXPECT_NEAR(d.max.y, c.height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasFit,
    ::testing::Values(WindowCase{"Phone540x960", 540, 960, {}}, WindowCase{"Phone1080x1920", 1080, 1920, {}},
                      WindowCase{"Landscape960x540", 960, 540, {}},
                      WindowCase{"Landscape1920x1080", 1920, 1080, {}},
                      WindowCase{"Square720x720", 720, 720, {}}, WindowCase{"Narrow400x900", 400, 900, {}},
                      WindowCase{"NotchTop1080x2340", 1080, 2340, {.top = 130, .bottom = 60}},
                      WindowCase{"NotchLeftLandscape2340x1080", 2340, 1080, {.left = 130, .right = 40}}),
    [](const auto& info) { return std::string(info.param.name); });

// Insets wider than the screen are held at half of it each: the canvas still gets a finite scale and
// a safe rect that does not turn inside out.
TEST(CanvasSafeArea, InsetsLargerThanTheScreenLeaveAUsableCanvas) {
  UiFixture ui;
  auto& canvas = *ui.canvas->GetComponent<Canvas>();
  canvas.referenceResolution = {1080, 1720};
  canvas.scaleMode = CanvasScaleMode::Fit;
  Screen::SetSize(300, 300);
  Screen::SetSafeInsets({.left = 900, .right = 900, .top = -50});
  Screen::Insets in = Screen::SafeInsets();
  EXPECT_EQ(in.left, 150);
  EXPECT_EQ(in.right, 150);
  EXPECT_EQ(in.top, 0);
  float s = canvas.ScaleFactor();
  EXPECT_TRUE(std::isfinite(s));
  EXPECT_GT(s, 0);
  Canvas::Area safe = canvas.SafeRect();
  EXPECT_LE(safe.min.x, safe.max.x);
  EXPECT_LE(safe.min.y, safe.max.y);
  Screen::SetSafeInsets({});
}

// A match canvas keeps its old sizes (the HUD's), while a rect marked safeArea still keeps clear of
// the insets: a corner button moves in by the inset, nothing else changes.
TEST(CanvasSafeArea, ACornerRectMovesInByTheInsetOnAMatchCanvas) {
  UiFixture ui;
  auto& canvas = *ui.canvas->GetComponent<Canvas>();
  canvas.referenceResolution = {1080, 1920};
  Screen::SetSize(540, 960);
  auto& button = ui.AddRect("Button", {280, 280}, {-60, 90});
  button.anchorMin = button.anchorMax = {1, 0};
  button.pivot = {1, 0};
  Box before = ScreenBox(button);
  button.safeArea = true;
  Screen::SetSafeInsets({.right = 20, .bottom = 34});
  Box after = ScreenBox(button);
  EXPECT_NEAR(canvas.ScaleFactor(), 0.5f, 1e-5f);
  EXPECT_NEAR(after.max.x, before.max.x - 20, 1e-3f);
  EXPECT_NEAR(after.min.y, before.min.y + 34, 1e-3f);
  EXPECT_NEAR(after.max.x - after.min.x, 140, 1e-3f);
  Screen::SetSafeInsets({});
}

// A group fades its tree as one; at 0 the tree is neither drawn nor hit, though it stays active.
TEST(CanvasGroupOrder, AFadedOutGroupLeavesItsTreeOutOfTheDrawingAndThePointer) {
  UiFixture ui;
  auto& hint = ui.AddRect("Hint", {400, 200});
  hint.Object().AddComponent<Image>();
  auto& label = ui.AddRect("Label", {100, 50}, {}, &hint.Object());
  label.Object().AddComponent<Image>();
  auto& group = hint.Object().AddComponent<CanvasGroup>();
  auto names = [&] {
    std::vector<std::string> out;
    for (auto& n : UiOrder::Collect(ui.runtime))
      out.push_back(n.object->Name() + ":" + std::to_string(n.alpha));
    return out;
  };

  group.alpha = 0.5f;
  EXPECT_EQ(names(), (std::vector<std::string>{"Hint:0.500000", "Label:0.500000"}));
  EXPECT_EQ(ui.events.Raycast({540, 960}), &label.Object());

  group.alpha = 0;
  EXPECT_TRUE(names().empty());
  EXPECT_EQ(ui.events.Raycast({540, 960}), nullptr);
  EXPECT_TRUE(label.Object().ActiveInHierarchy());

  group.SetEnabled(false);  // a switched-off group fades nothing
  EXPECT_EQ(names().size(), 2u);
}

}  // namespace
}  // namespace rt::test

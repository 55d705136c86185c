#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "runtime/content/Content.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Template.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

// The shipped panels and the round's screen furniture, laid out on windows of every shape: nothing of
// them may be cut off by the screen's edge or by a notch, and a panel's dimmer covers the whole screen.
namespace gridblast {
namespace {

struct WindowCase {
  const char* name;
  int width, height;
  rt::Screen::Insets insets;
  friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

struct Box {
  rt::Vec2 min, max;
};

Box ScreenBox(const rt::RectTransform& r) {
  auto c = r.ScreenCorners();
  Box b{c[0], c[0]};
  for (rt::Vec2 p : c) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

void EachRect(rt::SceneObject& o, const std::function<void(rt::SceneObject&, rt::RectTransform&)>& f) {
  if (auto* r = o.GetComponent<rt::RectTransform>()) f(o, *r);
  for (auto* child : o.Children()) EachRect(*child, f);
}

std::string PathOf(const rt::SceneObject& o) {
  return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name();
}

class ShippedLayout : public ::testing::TestWithParam<WindowCase> {
 protected:
  void SetUp() override {
    const WindowCase& c = GetParam();
    rt::Screen::SetSize(c.width, c.height);
    rt::Screen::SetSafeInsets(c.insets);
    // As the level rig sets them up: the canvases keep their default scaling.
    canvas = &runtime.CreateObject("Canvas");
    canvas->AddComponent<rt::Canvas>();
  }
  void TearDown() override {
    rt::Screen::SetSafeInsets({});
    rt::Screen::SetSize(rt::Screen::kDefaultWidth, rt::Screen::kDefaultHeight);
  }

  rt::SceneObject& Make(const std::string& path) {
    const rt::Template* t = rt::Content::Load<rt::Template>(path);
    EXPECT_NE(t, nullptr) << path;
    if (!t) return *canvas;
    return rt::Instantiate(*t, canvas);
  }

  // Every rect of the tree (the drawn ones and the boxes that place them) lies in the safe area.
  void ExpectInsideSafeArea(rt::SceneObject& tree) {
    const WindowCase& c = GetParam();
    rt::Vec2 safeMin{c.insets.left, c.insets.bottom};
    rt::Vec2 safeMax{c.width - c.insets.right, c.height - c.insets.top};
    constexpr float kSlack = 0.5f;  // half a pixel
    EachRect(tree, [&](rt::SceneObject& o, rt::RectTransform& r) {
      Box b = ScreenBox(r);
      EXPECT_TRUE(b.min.x >= safeMin.x - kSlack && b.min.y >= safeMin.y - kSlack &&
                  b.max.x <= safeMax.x + kSlack && b.max.y <= safeMax.y + kSlack)
          << PathOf(o) << " spans (" << b.min.x << ", " << b.min.y << ") to (" << b.max.x << ", " << b.max.y
          << ")";
    });
  }

  rt::Runtime runtime;
  rt::SceneObject* canvas = nullptr;
};

TEST_P(ShippedLayout, PanelCardsFitTheSafeAreaUnderADimmerOverTheWholeScreen) {
  const WindowCase& c = GetParam();
  for (const char* path : {"templates/ShopPanel", "templates/WinPanel", "templates/LosePanel"}) {
    SCOPED_TRACE(path);
    rt::SceneObject& panel = Make(path);
    Box dimmer = ScreenBox(*panel.GetComponent<rt::RectTransform>());
    EXPECT_NEAR(dimmer.min.x, 0, 0.01f);
    EXPECT_NEAR(dimmer.min.y, 0, 0.01f);
    EXPECT_NEAR(dimmer.max.x, c.width, 0.01f);
    EXPECT_NEAR(dimmer.max.y, c.height, 0.01f);
    rt::SceneObject* card = panel.FindChild("Card");
    ASSERT_NE(card, nullptr);
    ExpectInsideSafeArea(*card);
    ExpectInsideSafeArea(*panel.FindChild("CardShadow"));
  }
}

TEST_P(ShippedLayout, TheRoundsCornerItemsAndHintsKeepInsideTheSafeArea) {
  rt::SceneObject& touch = Make("templates/TouchControls");
  for (const char* child : {"BombButton", "Hint", "LevelTitle"}) {
    SCOPED_TRACE(child);
    ASSERT_NE(touch.FindChild(child), nullptr);
    ExpectInsideSafeArea(*touch.FindChild(child));
  }
  for (const char* path : {"templates/CoinCounter", "templates/LevelTitle", "templates/TutorialHint"}) {
    SCOPED_TRACE(path);
    ExpectInsideSafeArea(Make(path));
  }
}

bool Overlap(const Box& a, const Box& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The pause menu's card fits like the other panels'; its HUD button sits between the coin counter and
// the level title without touching either, and stays big enough for a thumb: a tenth of the screen's
// shorter side at least (6 to 7 mm on a phone).
TEST_P(ShippedLayout, ThePauseMenuFitsAndItsButtonClashesWithNothingAtTheTop) {
  const WindowCase& c = GetParam();
  rt::SceneObject& pause = Make("templates/PauseMenu");
  rt::SceneObject* panel = pause.FindChild("Panel");
  ASSERT_NE(panel, nullptr);
  Box dimmer = ScreenBox(*panel->GetComponent<rt::RectTransform>());
  EXPECT_NEAR(dimmer.min.x, 0, 0.01f);
  EXPECT_NEAR(dimmer.min.y, 0, 0.01f);
  EXPECT_NEAR(dimmer.max.x, c.width, 0.01f);
  EXPECT_NEAR(dimmer.max.y, c.height, 0.01f);
  ExpectInsideSafeArea(*panel->FindChild("Card"));
  ExpectInsideSafeArea(*panel->FindChild("CardShadow"));

  rt::SceneObject* button = pause.FindChild("Button");
  ASSERT_NE(button, nullptr);
  ExpectInsideSafeArea(*button);
  Box own = ScreenBox(*button->GetComponent<rt::RectTransform>());
  EXPECT_GE(own.max.x - own.min.x, 0.1f * std::min(c.width, c.height));
  for (const char* path : {"templates/CoinCounter", "templates/LevelTitle"}) {
    Box other = ScreenBox(*Make(path).GetComponent<rt::RectTransform>());
    EXPECT_FALSE(Overlap(own, other)) << "the pause button covers part of " << path;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ShippedLayout,
    ::testing::Values(WindowCase{"Phone540x960", 540, 960, {}}, WindowCase{"Phone1080x1920", 1080, 1920, {}},
                      WindowCase{"Landscape960x540", 960, 540, {}},
                      WindowCase{"Landscape1920x1080", 1920, 1080, {}},
                      WindowCase{"Square720x720", 720, 720, {}}, WindowCase{"Narrow400x900", 400, 900, {}},
                      WindowCase{"NotchedPhone1080x2340", 1080, 2340, {.top = 130, .bottom = 60}},
                      WindowCase{
                          "NotchedLandscape2340x1080", 2340, 1080, {.left = 130, .right = 40, .bottom = 50}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridblast

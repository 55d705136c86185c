/*
 * Measures in screen pixels where the shipped bar ends up and how large its number is. SetUp
 * builds a canvas, a player, the camera rig and the bar, then runs one frame so that the bar takes
 * its place. The tests project world points through that camera and compare them with the corners
 * of the bar's rectangles. Each test runs once per phone size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/foundation/SingletonCanvas.h"
#include "game/health/HealthBar.h"
#include "game/player/LerpCameraController.h"
#include "runtime/content/Content.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Template.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

// The shipped player bar (templates/HealthBar) seen through the shipped follow camera on a phone held
// upright: it must read as the character's own bar, not as the next cell's.
namespace gridblast {
namespace {

struct PhoneCase {
  const char* name;
  int width, height;
};

void PrintTo(const PhoneCase& c, std::ostream* os) {
  *os << c.name << " (" << c.width << " x " << c.height << ")";
}

class ShippedPlayerBar : public ::testing::TestWithParam<PhoneCase> {
 protected:
  void SetUp() override {
    // The size is set before the camera and canvas exist, so nothing is laid out for another
    // screen.
    rt::Screen::SetSize(GetParam().width, GetParam().height);
    rt::SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<rt::Canvas>();
    canvas.AddComponent<SingletonCanvas>();
    rt::SceneObject& player = runtime.CreateObject("Player");
    player.GetTransform().SetPosition(origin);

    const rt::Template* cameraRig = rt::Content::Load<rt::Template>("templates/FollowCamera");
    const rt::Template* barTemplate = rt::Content::Load<rt::Template>("templates/HealthBar");
    ASSERT_NE(cameraRig, nullptr);
    ASSERT_NE(barTemplate, nullptr);
    rt::SceneObject& cameraObject = rt::Instantiate(*cameraRig);
    camera = cameraObject.GetComponent<rt::Camera>();
    auto* follow = cameraObject.GetComponent<LerpCameraController>();
    // A failed assertion in SetUp keeps the test body from running, which is why the tests use bar
    // without checking it.
    ASSERT_NE(follow, nullptr);
    follow->target = player.Self();
    // Puts the camera straight at its goal, so the one frame below is enough and no approach has
    // to be waited out.
    cameraObject.GetTransform().SetPosition(follow->Goal(origin));

    rt::SceneObject& barObject = rt::Instantiate(*barTemplate);
    bar = barObject.GetComponent<HealthBar>();
    ASSERT_NE(bar, nullptr);
    bar->target = player.Self();
    bar->maxValue = 150;
    runtime.Frame();  // the bar joins the canvas and follows its target
  }
  // The screen size is static and outlives the fixture; left as it is, it would carry over into
  // later tests in the same program.
  void TearDown() override { rt::Screen::SetSize(rt::Screen::kDefaultWidth, rt::Screen::kDefaultHeight); }

  float ScreenY(rt::Vec3 world) const { return camera->WorldToScreenPoint(world).y; }
  // Takes the minimum of the four corners because a rotated rectangle, such as a turned pointer,
  // may have any of them lowest.
  float Lowest(const rt::RectTransform& rect) const {
    auto corners = rect.ScreenCorners();
    return std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  }

  rt::Runtime runtime;
  rt::Camera* camera = nullptr;
  HealthBar* bar = nullptr;
  const rt::Vec3 origin{7.5f, 0.5f, 1.5f};
  // Half the player's one-unit capsule: the character's top is not lower than this.
  const float capsuleTop = 0.5f;
};

// Screen y grows upwards, so the tip must have a larger y than the character's top, but by less
// than half a cell.
TEST_P(ShippedPlayerBar, PointsDownAtTheCharacterFromJustAboveIt) {
  rt::SceneObject* pointer = bar->Object().FindChild("Pointer");
  ASSERT_NE(pointer, nullptr) << "the bar's pointer to its character";
  float tip = Lowest(*pointer->GetComponent<rt::RectTransform>());
  // The player's centre is at height 0.5, so the top projected here is at 1.0.
  float top = ScreenY(origin + rt::Vec3(0, capsuleTop, 0));
  // The width of one cell in pixels at the player's place, from two points half a unit to either
  // side. It makes the limit follow the screen size: a cell 80 px wide would allow a gap of under
  // 40 px.
  float cell = camera->WorldToScreenPoint(origin + rt::Vec3(0.5f, 0, 0)).x -
               camera->WorldToScreenPoint(origin - rt::Vec3(0.5f, 0, 0)).x;
  EXPECT_GT(tip, top) << "the pointer stays off the character";
  EXPECT_LT(tip - top, 0.5f * cell) << "the pointer ends within half a cell (" << cell << " px) of it";
  float anchor = ScreenY(origin + rt::Vec3(0, HealthBar::kHeightAboveTarget, 0));
  EXPECT_LT(Lowest(*bar->GetComponent<rt::RectTransform>()), anchor)
      << "the bar hangs from the point three units above the character";
}

TEST_P(ShippedPlayerBar, ShowsANumberAPhoneCanRead) {
  const rt::Text* number = bar->currentHealth.Get();
  ASSERT_NE(number, nullptr);
  // Only maxValue was set, so this also shows that a new bar starts full.
  EXPECT_EQ(number->text, "150");
  // The font size is in canvas units; the scale turns it into real pixels on this screen.
  float pixels = static_cast<float>(number->fontSize) * number->Rect()->ScreenScale();
  // DejaVu Sans Bold digits are about 0.6 of the font's pixel size tall: 14 px or more on the smaller
  // phone, twice that on the larger.
  EXPECT_GE(pixels, 24.0f * static_cast<float>(GetParam().width) / 540.0f) << "font pixels";
}

// Both screens have the same 9:16 shape and differ by a factor of two, so a size that fails to
// scale with the screen shows up on one of them. The names become part of the test names, so they
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Phones, ShippedPlayerBar,
                         ::testing::Values(PhoneCase{"Phone540x960", 540, 960},
                                           PhoneCase{"Phone1080x1920", 1080, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridblast

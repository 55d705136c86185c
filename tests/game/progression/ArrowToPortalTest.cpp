#include "game/progression/ArrowToPortal.h"

#include <gtest/gtest.h>

#include "game/progression/GameEnd.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

namespace gridblast {
namespace {

// A 1080 x 1920 screen, a camera at the origin looking along +z, a portal far off the right edge at
// the camera's height and an arrow starting at the centre of the screen.
TEST(ArrowToPortal, SettlesFiftyPixelsInsideTheEdgeAndPointsAtThePortal) {
  rt::Screen::SetSize(1080, 1920);
  rt::Runtime runtime;
  runtime.CreateObject("Camera").AddComponent<rt::Camera>();
  rt::SceneObject& portal = runtime.CreateObject("Portal");
  portal.GetTransform().SetPosition({200, 0, 10});
  portal.AddComponent<GameEnd>();
  rt::SceneObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<rt::Canvas>().referenceResolution = {0, 0};
  rt::SceneObject& arrowObject = runtime.CreateObject("Arrow", &canvas);
  auto& rect = arrowObject.AddComponent<rt::RectTransform>();
  arrowObject.AddComponent<ArrowToPortal>();
  ASSERT_EQ(rect.ScreenPosition().x, 540.0f);

  runtime.Frame();
  // Each frame covers dt of the way; the far point is clamped at once.
  EXPECT_EQ(rect.ScreenPosition().x, 1030.0f);
  for (int i = 0; i < 600; ++i) runtime.Frame();

  rt::Vec3 at = rect.ScreenPosition();
  EXPECT_EQ(at.x, 1030.0f);
  EXPECT_NEAR(at.y, 960.0f, 0.01f);
  EXPECT_NEAR(rect.rotation, -90.0f, 0.5f);
}

}  // namespace
}  // namespace gridblast

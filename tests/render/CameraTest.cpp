/*
 * Checks how a camera turns world points into pixels and back, and which camera counts as the main
 * one. The fixture fixes the screen at 540 x 960, because the projection reads that static size at
 * each call, and puts the defaults back afterwards. Tests place a camera by position and target,
 * then compare against hand-derived pixels, a round trip or the expected live camera.
 */
#include <gtest/gtest.h>

#include "runtime/core/Runtime.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"

namespace rt {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(540, 960); }
  void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

  // The view direction is lookAt minus position, so the two points must differ. The returned
  // camera belongs to an object held by runtime.
  Camera& MakeCamera(Vec3 position, Vec3 lookAt, const std::string& name = "Camera") {
    SceneObject& o = runtime.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetLookRotation(lookAt - position);
    return o.AddComponent<Camera>();
  }

  Runtime runtime;
};

// A world point and where it should land: x and y in pixels, z as depth along the view axis in
// world units.
struct Projection {
  Vec3 world;
  Vec3 screen;
};

// Camera at (0, 0, -10) looking along +z, 60 degrees vertical, 540 x 960: one unit at depth 10 spans
// 1 / (10 tan 30) of the half height (480 px), and 1 / (10 tan 30 x 540/960) of the half width.
TEST_F(CameraTest, WorldToScreenPointForAKnownCamera) {
  Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  // Both come to about 83.14 pixels per unit, since 270 / 0.5625 is 480: pixels are square.
  const float px = 270.0f / (10 * std::tan(glm::radians(30.0f)) * 0.5625f);
  const float py = 480.0f / (10 * std::tan(glm::radians(30.0f)));
  const Projection cases[] = {
      {{0, 0, 0}, {270, 480, 10}},
      {{1, 0, 0}, {270 + px, 480, 10}},  // world +x is on the right
      {{0, 1, 0}, {270, 480 + py, 10}},  // y counts up from the bottom edge
      {{-2, -1, 0}, {270 - 2 * px, 480 - py, 10}},
      {{0, 0, 10}, {270, 480, 20}},
      {{0, 0, -20}, {270, 480, -10}},  // behind the camera: negative depth
  };
  for (const auto& c : cases) {
    Vec3 s = cam.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 0.01f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(s.y, c.screen.y, 0.01f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
  }
}

TEST_F(CameraTest, HighCameraLookingDownKeepsTheArenaUpright) {
  Camera& cam = MakeCamera({0, 12, -8}, {0, 0, 0});
  Vec3 centre = cam.WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 270, 0.01f);
  EXPECT_NEAR(centre.y, 480, 0.01f);
  // The origin lies on the view axis, so its depth equals its distance, sqrt(208) or about 14.42.
  EXPECT_NEAR(centre.z, std::sqrt(12.0f * 12 + 8 * 8), 1e-4f);
  // Farther along +z is higher on the screen, +x is to the right.
  EXPECT_GT(cam.WorldToScreenPoint({0, 0, 2}).y, centre.y);
  EXPECT_GT(cam.WorldToScreenPoint({2, 0, 0}).x, centre.x);
}

TEST_F(CameraTest, ScreenSizeChangesThePixels) {
  Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
  // Both sizes have the same 9:16 shape, so only the pixel scale doubles; another aspect would
  // also change the horizontal projection.
  Screen::SetSize(1080, 1920);
  Vec3 s = cam.WorldToScreenPoint({1, 1, 0});
  Screen::SetSize(540, 960);
  Vec3 half = cam.WorldToScreenPoint({1, 1, 0});
  EXPECT_NEAR(s.x, half.x * 2, 0.02f);
  EXPECT_NEAR(s.y, half.y * 2, 0.02f);
}

TEST_F(CameraTest, ScreenPointToRayAndBackAgree) {
  Camera& cam = MakeCamera({3, 9, -7}, {1, 0, 2});
  for (Vec3 p : {Vec3(1, 0, 2), Vec3(-3, 1, 5), Vec3(4, 2, -1)}) {
    Vec3 s = cam.WorldToScreenPoint(p);
    Camera::Ray ray = cam.ScreenPointToRay(s);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    Vec3 toP = p - ray.origin;
    // With a unit direction the cross product's length is |toP| times the sine of the angle
    // between them, so this bounds the angle wherever on the line the ray starts.
    EXPECT_LT(glm::length(glm::cross(ray.direction, toP)), 1e-3f * glm::length(toP));
    // The z of s carries the depth, which is what lets a pixel be turned back into one point.
    Vec3 back = cam.ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, p), 0, 1e-3f);
  }
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraMarkedMainElseTheFirstLive) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& a = MakeCamera({0, 0, 0}, {0, 0, 1}, "A");
  Camera& b = MakeCamera({0, 0, 0}, {0, 0, 1}, "B");
  // b is left untouched, so this also relies on isMain being on by default; otherwise a, the first
  // live camera, would be found.
  a.isMain = false;
  EXPECT_EQ(Camera::Main(), &b);
  b.isMain = false;
  EXPECT_EQ(Camera::Main(), &a);  // none marked: the first live one
  b.isMain = true;
  // A disabled camera is passed over even when marked, so unmarked a takes its place.
  b.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &a);
  b.SetEnabled(true);
  EXPECT_EQ(Camera::Main(), &b);
  b.Object().SetActive(false);
  EXPECT_EQ(Camera::Main(), &a);
  runtime.Destroy(a.Object());
  // The frame lets the destroy take effect. b is still inactive, so no live camera remains.
  runtime.Frame();
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace rt

/*
 * Runs a small level frame by frame and checks how a temporary preview borrows the follow camera.
 * The preview, the follow controller and the test share one CameraSettings object, so the speed
 * the preview writes is the one the test reads back. Both tests walk through the same timetable:
 * the portal as target, the player as target after 1.5 s, then the usual speed and no preview from
 * 3 s on.
 */
#include "game/player/CameraPreviewer.h"

#include <gtest/gtest.h>

#include "game/foundation/CameraSettings.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/player/LerpCameraController.h"
#include "game/progression/GameEnd.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/render/Camera.h"

namespace gridblast {
namespace {

// A level with a main camera that follows the player, a portal far up the arena, and the preview.
class CameraPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.moveSpeed = 4;
    player = &runtime.CreateObject("Player");
    player->GetTransform().SetPosition({2.5f, 0.5f, 1.5f});
    player->AddComponent<SingletonPlayer>();
    portal = &runtime.CreateObject("Portal");
    portal->GetTransform().SetPosition({2.5f, 0.5f, 12.5f});
    portal->AddComponent<GameEnd>();
    rt::SceneObject& camera = runtime.CreateObject("Main Camera");
    camera.AddComponent<rt::Camera>();
    follow = &camera.AddComponent<LerpCameraController>();
    follow->cameraSettings = &settings;
    follow->target = player->Self();
    rt::SceneObject& level = runtime.CreateObject("Preview");
    preview = level.AddComponent<CameraPreviewer>().SelfAs<CameraPreviewer>();
    preview->cameraSettings = &settings;
  }
  // Adding a half before the cast rounds to the nearest frame, so a product just below a whole
  // number does not lose one: 0.1 s is 6 frames, 1.3 s is 78.
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) runtime.Frame(rt::Time::kHeadlessStep);
  }
  float CameraZ() const { return follow->GetTransform().Position().z; }

  rt::Runtime runtime;
  CameraSettings settings;
  rt::SceneObject* player = nullptr;
  rt::SceneObject* portal = nullptr;
  LerpCameraController* follow = nullptr;
  // A Ref and not a plain pointer: the component removes itself during the test, and the check
  // afterwards needs a handle that turns false.
  rt::Ref<CameraPreviewer> preview;
};

TEST_F(CameraPreview, GlidesToThePortalAndBackSlowerThenPutsTheSpeedBackAndLeaves) {
  Seconds(0.1f);
  EXPECT_EQ(follow->target.Get(), portal);
  EXPECT_FLOAT_EQ(settings.moveSpeed, 2.5f);
  // The portal is framed 10 units behind it, at z 2.5; the player at z -8.5.
  Seconds(1.3f);
  EXPECT_NEAR(CameraZ(), 2.5f, 0.3f) << "framing the portal";
  EXPECT_EQ(follow->target.Get(), portal);
  // 84 frames, 1.4 s, have run so far; these 12 cross the 1.5 s mark.
  Seconds(0.2f);
  EXPECT_EQ(follow->target.Get(), player) << "after 1.5 s of real time";
  EXPECT_FLOAT_EQ(settings.moveSpeed, 2.5f);
  Seconds(1.5f);
  EXPECT_LT(CameraZ(), -6) << "back at the player";
  EXPECT_FLOAT_EQ(settings.moveSpeed, 4) << "from 3 s on the usual follow";
  EXPECT_FALSE(preview) << "the preview removes itself";
  EXPECT_NE(runtime.Find("Preview"), nullptr) << "its object stays";
}

TEST_F(CameraPreview, WithTimeStoppedTheTargetsChangeOnTimeButTheCameraStays) {
  // Frames go on while game time stands still, which separates the preview's real-time clock from
  // the camera's scaled glide.
  runtime.SetTimeScale(0);
  Seconds(0.1f);
  float start = CameraZ();
  EXPECT_EQ(follow->target.Get(), portal);
  Seconds(1.5f);
  EXPECT_EQ(follow->target.Get(), player);
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(settings.moveSpeed, 4);
  EXPECT_FALSE(preview);
  EXPECT_FLOAT_EQ(CameraZ(), start);
}

}  // namespace
}  // namespace gridblast

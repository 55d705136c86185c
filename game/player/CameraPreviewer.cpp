/*
 * Runs a single routine that borrows the follow camera: it swaps the camera's target to the portal
 * and then to the player, with another move speed in the camera settings meanwhile.
 */
#include "game/player/CameraPreviewer.h"

#include "game/foundation/CameraSettings.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/player/LerpCameraController.h"
#include "game/progression/GameEnd.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/Camera.h"

namespace gridblast {

void CameraPreviewer::OnStart() {
  StartRoutine(Preview());
}

rt::Routine CameraPreviewer::Preview() {
  // Real-time waits: the targets change on time whatever the game's time scale; the camera itself
  // moves only while game time runs.
  float remembered = cameraSettings ? cameraSettings->moveSpeed : 0;
  // The follow camera reads its speed from its settings each frame, so writing it here takes
  // effect without touching the camera.
  if (cameraSettings) cameraSettings->moveSpeed = kPreviewSpeed;
  rt::Ref<LerpCameraController> follow;
  if (rt::Camera* main = rt::Camera::Main())
    if (auto* c = main->GetComponent<LerpCameraController>()) follow = c->SelfAs<LerpCameraController>();
  // Without a portal the camera keeps its current target for this leg.
  if (LerpCameraController* c = follow.Get())
    if (GameEnd* portal = GameEnd::Instance()) c->target = portal->Object().Self();
  co_await rt::WaitRealtime{kLeg};
  // The handle is asked again after the wait, because the camera may have gone in the meantime.
  if (LerpCameraController* c = follow.Get())
    if (rt::SceneObject* player = SingletonPlayer::Instance()) c->target = player->Self();
  co_await rt::WaitRealtime{kLeg};
  if (cameraSettings) cameraSettings->moveSpeed = remembered;
  Object().Owner().Destroy(*this);
}

RT_COMPONENT(CameraPreviewer) {
  f.Field("cameraSettings", &CameraPreviewer::cameraSettings);
}

}  // namespace gridblast

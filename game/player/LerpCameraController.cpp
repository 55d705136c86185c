/*
 * Moves the camera after the frame's updates toward a goal derived from the target's position, the
 * camera settings and the current sideways shift. Shift only stores its value, and the next late
 * update smooths the camera toward the goal that results from it.
 */
#include "game/player/LerpCameraController.h"

#include <algorithm>

#include "game/foundation/CameraSettings.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"

namespace gridblast {

// Like the other getters this gives 0 without settings; OnLateUpdate and OnEdit return before they
// would use that.
float LerpCameraController::MoveSpeed() const {
  return cameraSettings ? cameraSettings->moveSpeed : 0.0f;
}
float LerpCameraController::Distance() const {
  return cameraSettings ? cameraSettings->distance : 0.0f;
}
float LerpCameraController::Height() const {
  return cameraSettings ? cameraSettings->height : 0.0f;
}
float LerpCameraController::ShiftModifier() const {
  return cameraSettings ? cameraSettings->shiftModifier : 0.0f;
}

void LerpCameraController::Shift(rt::Vec2 shift) {
  // With a walking velocity of -4 on x the clamp gives -1, so the shift is exactly minus the
  // modifier.
  shiftValue = std::clamp(shift.x, -1.0f, 1.0f) * ShiftModifier();
}

rt::Vec3 LerpCameraController::Goal(rt::Vec3 p) const {
  return {p.x + shiftValue, Height(), p.z - Distance()};
}

void LerpCameraController::OnLateUpdate() {
  rt::SceneObject* followed = target.Get();
  if (!followed || !cameraSettings) return;
  float dt = rt::Time::DeltaTime();
  // A frozen game keeps the camera exactly where it is.
  if (dt <= 0) return;
  rt::Vec3 goal = Goal(followed->GetTransform().Position());
  rt::Transform& t = GetTransform();
  // The smoothing time is the inverse of the speed, so a higher speed means a shorter lag. The
  // velocity member has to persist between frames for the motion to stay smooth.
  t.SetPosition(rt::SmoothDamp(t.Position(), goal, velocity, 1.0f / MoveSpeed(), dt));
}

void LerpCameraController::OnEdit() {
  rt::SceneObject* followed = target.Get();
  if (!followed || !cameraSettings) return;
  rt::Vec3 p = followed->GetTransform().Position();
  // Unlike in Goal, the height here is added to the target's own and the sideways shift is left
  // out.
  GetTransform().SetPosition({p.x, p.y + Height(), p.z - Distance()});
}

RT_COMPONENT(LerpCameraController) {
  f.Field("target", &LerpCameraController::target);
  f.Field("cameraSettings", &LerpCameraController::cameraSettings);
  f.Field("shiftValue", &LerpCameraController::shiftValue);
  f.Operation("Shift", &LerpCameraController::Shift);
}

}  // namespace gridblast

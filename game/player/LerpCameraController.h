#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Types.h"

namespace gridblast {

class CameraSettings;

// The main camera's follow: it keeps a fixed world height and a fixed distance behind its target along
// -z, follows the target's x and z with a critically damped lag, and leans sideways in the direction of
// the horizontal walking input. Its rotation is the level's and never changes.
class LerpCameraController : public rt::Component {
 public:
  // Created after the rest of its scene, so its step after the frame's updates comes after every
  // character has applied its movement and the camera frames where the target is now.
  static constexpr int kCreationOrder = 1000;

  rt::Ref<rt::SceneObject> target;  // what to follow; the level-start preview swaps it
  CameraSettings* cameraSettings = nullptr;
  float shiftValue = 0;  // the current sideways shift along world x
  rt::Vec3 velocity{0};  // the smoothing state

  float MoveSpeed() const;
  float Distance() const;
  float Height() const;
  float ShiftModifier() const;

  // Every frame's walking velocity: only its horizontal screen part counts, clamped to -1..1, so with a
  // speed of 1 or more any clear sideways walk gives the full shift.
  void Shift(rt::Vec2 shift);

  // Where the camera heads for a target at `p`: the height is absolute, not above the target.
  rt::Vec3 Goal(rt::Vec3 p) const;

  int CreationOrder() const override { return kCreationOrder; }
  // An edit of the data frames the target at once, as a preview.
  void OnEdit() override;

 protected:
  void OnLateUpdate() override;
};

}  // namespace gridblast

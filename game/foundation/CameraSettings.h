#pragma once
#include <string>

#include "runtime/content/SettingsAsset.h"

namespace gridblast {

// The follow camera's parameters and the sound switch.
class CameraSettings : public rt::SettingsAsset {
 public:
  float moveSpeed = 4;         // 1/seconds; the camera's smoothing time is 1 / moveSpeed
  float distance = 10;         // how far the camera stays behind its target along -z
  float height = 12;           // the camera's world height
  float shiftModifier = 0.1f;  // sideways shift per unit of movement input

  // The authoring limits: moveSpeed and distance 1 to 20, height 2 to 20 (the tuning panel may go
  // beyond them at run time).
  bool Validate(std::string& error) const override;

  // The sound switch lives in the stored settings, not in the asset: "Volume" 1 is on, and a missing
  // key counts as on; any other number is off.
  static bool Volume();
  static void SetVolume(bool on);
};

}  // namespace gridblast

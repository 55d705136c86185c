#pragma once
#include "runtime/core/Component.h"

namespace gridblast {

class CameraSettings;

// The level-start preview: the follow camera glides to the portal, so the player sees where the round
// ends, and back to the player, with a slower follow for those three seconds of real time; then the
// follow speed is put back and this component removes itself.
class CameraPreviewer : public rt::Component {
 public:
  static constexpr float kPreviewSpeed = 2.5f;  // a smoothing time of 0.4 s
  static constexpr float kLeg = 1.5f;           // real seconds at the portal, then back at the player

  CameraSettings* cameraSettings = nullptr;

 protected:
  void OnStart() override;

 private:
  rt::Routine Preview();
};

}  // namespace gridblast

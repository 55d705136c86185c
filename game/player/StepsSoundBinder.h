#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"

namespace rt {
class AudioClip;
class AudioSource;
}  // namespace rt

namespace gridblast {

// Plays the player's footstep loop while the movement input is non-zero.
class StepsSoundBinder : public rt::Component {
 public:
  rt::AudioClip* _stepsSound = nullptr;  // the footstep loop
  rt::Ref<rt::AudioSource> _source;      // made at the first frame

  // Every frame's movement input (the touch controller's drag event): the loop starts on the first
  // non-zero input and stops on the first exactly-zero one; it never restarts while it plays.
  void ReceiveMoveInfo(rt::Vec2 dircetion);

 protected:
  void OnStart() override;
};

}  // namespace gridblast

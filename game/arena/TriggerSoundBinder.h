#pragma once
#include "runtime/core/Component.h"

namespace rt {
class AudioClip;
}

namespace gridblast {

// Plays a sound whenever anything enters the trigger volume relayed on its own object.
class TriggerSoundBinder : public rt::Component {
 public:
  rt::AudioClip* triggerClip = nullptr;

 protected:
  void OnStart() override;
};

}  // namespace gridblast

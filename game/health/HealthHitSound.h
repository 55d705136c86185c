#pragma once
#include <vector>

#include "runtime/core/Component.h"

namespace rt {
class AudioClip;
}

namespace gridblast {

// Plays one of several hit sounds, drawn at random, whenever its object's Health takes damage. Each
// sound plays on an object of its own, so it is heard to its end even when the damaged object is
// removed at once (at its death).
class HealthHitSound : public rt::Component {
 public:
  std::vector<rt::AudioClip*> hitVariants;

  // One hit sound at this object's position; nothing with an empty list.
  void PlayHitSound();

 protected:
  void OnStart() override;
};

}  // namespace gridblast

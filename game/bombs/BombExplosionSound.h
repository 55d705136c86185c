#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace rt {
class AudioClip;
}

namespace gridblast {

// Plays the explosion at the bomb's place on an object of its own, so the sound outlives the bomb.
class BombExplosionSound : public rt::Component {
 public:
  rt::AudioClip* explosionClip = nullptr;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void PlayExplosion();

  rt::Subscription blast_;
};

}  // namespace gridblast

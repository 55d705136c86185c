#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace rt {
class AudioClip;
class AudioSource;
}  // namespace rt

namespace gridblast {

// Plays a clip at the portal when the player walks into it (the portal's OnWin).
class PortalSound : public rt::Component {
 public:
  rt::AudioClip* clip = nullptr;

  void Play();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  rt::Subscription win_;
  rt::Ref<rt::AudioSource> source_;
};

}  // namespace gridblast

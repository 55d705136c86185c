#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace rt {
class AudioClip;
class AudioSource;
}  // namespace rt

namespace gridblast {

// Plays a clip whenever the button on its object raises its click (a greyed-out button raises none).
// The sound comes from one speaker that survives level loads, so a button that hides its own panel or
// loads the next level is still heard.
class ButtonSound : public rt::Component {
 public:
  rt::AudioClip* clip = nullptr;
  float volume = 1;

  void Play();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  static rt::AudioSource* Speaker(rt::Runtime& runtime);

  rt::Subscription click_;
  static rt::Ref<rt::AudioSource> speaker;
};

}  // namespace gridblast

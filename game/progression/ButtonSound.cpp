/*
 * Subscribes to the click of the button on its object and plays the clip as a one-shot through a
 * shared speaker, made on the first play and reused afterwards.
 */
#include "game/progression/ButtonSound.h"

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Button.h"

namespace gridblast {

rt::Ref<rt::AudioSource> ButtonSound::speaker;

rt::AudioSource* ButtonSound::Speaker(rt::Runtime& runtime) {
  rt::AudioSource* source = speaker.Get();
  // The static reference may point to a speaker of another runtime; that one is passed over and
  // replaced.
  if (source && &source->Object().Owner() == &runtime) return source;
  rt::SceneObject& o = runtime.CreateObject("ButtonSounds");
  o.SetSurvivesLoads(true);
  source = &o.AddComponent<rt::AudioSource>();
  speaker = source->SelfAs<rt::AudioSource>();
  return source;
}

void ButtonSound::OnStart() {
  if (auto* button = GetComponent<rt::Button>()) click_ = button->onClick.Subscribe([this] { Play(); });
}

void ButtonSound::OnDestroy() {
  click_.Reset();
}

void ButtonSound::Play() {
  // Without a clip no speaker is made either.
  if (clip) Speaker(Object().Owner())->PlayOneShot(clip, volume);
}

RT_COMPONENT(ButtonSound) {
  f.Field("clip", &ButtonSound::clip);
  f.Field("volume", &ButtonSound::volume);
  f.Operation("Play", &ButtonSound::Play);
}

}  // namespace gridblast

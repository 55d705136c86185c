/*
 * Builds a throwaway object at the given place, plays the clip from it and schedules its removal.
 */
#include "game/foundation/OneShotSound.h"

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Runtime.h"

namespace gridblast {

void PlayOneShot(rt::AudioClip* clip, rt::Vec3 position, const char* name) {
  if (!clip) return;
  rt::Runtime& runtime = rt::Runtime::Current();
  rt::SceneObject& carrier = runtime.CreateObject(name);
  carrier.GetTransform().SetPosition(position);
  auto& source = carrier.AddComponent<rt::AudioSource>();
  source.clip = clip;
  source.Play();
  // The clip's length is the delay before removal, so the carrier outlasts this call.
  runtime.Destroy(carrier, clip->Length());
}

}  // namespace gridblast

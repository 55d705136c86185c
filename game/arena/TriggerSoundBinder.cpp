/*
 * Subscribes to the trigger relay on its own object at the first frame and plays the clip at this
 * object's position on each entry; without a relay it stays silent.
 */
#include "game/arena/TriggerSoundBinder.h"

#include "game/foundation/OneShotSound.h"
#include "game/foundation/TriggerHandler.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/content/Reflect.h"

namespace gridblast {

void TriggerSoundBinder::OnStart() {
  auto* relay = GetComponent<TriggerHandler>();
  if (!relay) return;
  rt::Ref<TriggerSoundBinder> self = SelfAs<TriggerSoundBinder>();
  relay->OnEnter.Add([self](rt::Collider&) {
    // The clip and position are read at the moment of entry, so later changes to them are heard.
    if (TriggerSoundBinder* b = self.Get()) PlayOneShot(b->triggerClip, b->Position());
  });
}

RT_COMPONENT(TriggerSoundBinder) {
  f.Field("triggerClip", &TriggerSoundBinder::triggerClip);
}

}  // namespace gridblast

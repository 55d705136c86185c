/*
 * Plays a clip through an AudioSource on the portal's own object when its win event fires,
 * listening only between enabling and disabling.
 */
#include "game/progression/PortalSound.h"

#include "game/progression/GameEnd.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/content/Reflect.h"

namespace gridblast {

void PortalSound::OnEnable() {
  // The source is kept after the first enabling, so switching the object off and on does not add
  // another.
  if (!source_) {
    auto* own = GetComponent<rt::AudioSource>();
    if (!own) own = &Object().AddComponent<rt::AudioSource>();
    source_ = own->SelfAs<rt::AudioSource>();
  }
  if (auto* portal = GetComponent<GameEnd>()) win_ = portal->OnWin.Subscribe(this, &PortalSound::Play);
}

void PortalSound::OnDisable() {
  win_.Reset();
}

void PortalSound::Play() {
  if (rt::AudioSource* source = source_.Get(); source && clip) source->PlayOneShot(clip);
}

RT_COMPONENT(PortalSound) {
  f.Field("clip", &PortalSound::clip);
}

}  // namespace gridblast

/*
 * Subscribes to the bomb's OnBeforeDestroy at start and, when it fires, hands the clip to a
 * temporary object that is destroyed after the clip's length.
 */
#include "game/bombs/BombExplosionSound.h"

#include "game/bombs/Bomb.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"

namespace gridblast {

void BombExplosionSound::OnStart() {
  if (Bomb* bomb = GetComponent<Bomb>())
    blast_ = bomb->OnBeforeDestroy.Subscribe(this, &BombExplosionSound::PlayExplosion);
}

void BombExplosionSound::OnDestroy() {
  // Ends the subscription with the component, so the event cannot call into a destroyed listener.
  blast_.Reset();
}

void BombExplosionSound::PlayExplosion() {
  rt::Runtime& runtime = Object().Owner();
  rt::SceneObject& holder = runtime.CreateObject("BombExplosionSound");
  holder.GetTransform().SetPosition(Position());
  auto& source = holder.AddComponent<rt::AudioSource>();
  if (explosionClip) source.PlayOneShot(explosionClip);
  // A 2-second clip keeps the holder for 2 seconds; with no clip the delay is 0.
  runtime.Destroy(holder, explosionClip ? explosionClip->Length() : 0.0f);
}

RT_COMPONENT(BombExplosionSound) {
  f.Field("explosionClip", &BombExplosionSound::explosionClip);
}

}  // namespace gridblast

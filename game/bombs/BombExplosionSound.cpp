#include "game/bombs/BombExplosionSound.h"

#include "game/bombs/Bomb.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"

namespace gridblast {

void BombExplosionSound::OnStart() {
  Bomb* bomb = GetComponent<Bomb>();
  if (!bomb) return;
  bomb_ = bomb->SelfAs<Bomb>();
  bomb->OnBeforeDestroy.Add(this, &BombExplosionSound::PlayExplosion);
}

void BombExplosionSound::OnDestroy() {
  if (Bomb* bomb = bomb_.Get()) bomb->OnBeforeDestroy.Remove(this, &BombExplosionSound::PlayExplosion);
}

void BombExplosionSound::PlayExplosion() {
  rt::Runtime& runtime = Object().Owner();
  rt::SceneObject& holder = runtime.CreateObject("BombExplosionSound");
  holder.GetTransform().SetPosition(Position());
  auto& source = holder.AddComponent<rt::AudioSource>();
  if (explosionClip) source.PlayOneShot(explosionClip);
  runtime.Destroy(holder, explosionClip ? explosionClip->Length() : 0.0f);
}

RT_COMPONENT(BombExplosionSound) {
  f.Field("explosionClip", &BombExplosionSound::explosionClip);
}

}  // namespace gridblast

/*
 * Listens for the bomb's OnBeforeDestroy from start until its own destruction, and instantiates
 * the template when the event fires.
 */
#include "game/bombs/BombFlash.h"

#include "game/bombs/Bomb.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"

namespace gridblast {

void BombFlash::OnStart() {
  if (Bomb* bomb = GetComponent<Bomb>()) blast_ = bomb->OnBeforeDestroy.Subscribe(this, &BombFlash::Show);
}

void BombFlash::OnDestroy() {
  blast_.Reset();
}

void BombFlash::Show() {
  // No parent is passed and the new object is not kept, so nothing here removes it later.
  if (flash) rt::Instantiate(*flash, Position(), glm::quat(1, 0, 0, 0));
}

RT_COMPONENT(BombFlash) {
  f.Field("flash", &BombFlash::flash);
}

}  // namespace gridblast

#include "game/bombs/BombFlash.h"

#include "game/bombs/Bomb.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"

namespace gridblast {

void BombFlash::OnStart() {
  Bomb* bomb = GetComponent<Bomb>();
  if (!bomb) return;
  bomb_ = bomb->SelfAs<Bomb>();
  bomb->OnBeforeDestroy.Add(this, &BombFlash::Show);
}

void BombFlash::OnDestroy() {
  if (Bomb* bomb = bomb_.Get()) bomb->OnBeforeDestroy.Remove(this, &BombFlash::Show);
}

void BombFlash::Show() {
  if (flash) rt::Instantiate(*flash, Position(), glm::quat(1, 0, 0, 0));
}

RT_COMPONENT(BombFlash) {
  f.Field("flash", &BombFlash::flash);
}

}  // namespace gridblast

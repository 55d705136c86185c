/*
 * Finds the player's placer and the button once at start, then joins them with a click listener
 * that does not capture this component.
 */
#include "game/bombs/BombButtonBinder.h"

#include "game/bombs/BombPaster.h"
#include "game/foundation/SingletonPlayer.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Button.h"

namespace gridblast {

void BombButtonBinder::OnStart() {
  rt::SceneObject* player = SingletonPlayer::Instance();
  BombPaster* paster = player ? player->GetComponent<BombPaster>() : nullptr;
  rt::Button* button = GetComponent<rt::Button>();
  if (paster && button) {
    // Looked up again at each click, so a click after the placer is gone does nothing.
    rt::Ref<BombPaster> target = paster->SelfAs<BombPaster>();
    button->onClick.Add([target] {
      if (BombPaster* p = target.Get()) p->PlacingBomb(true);
    });
  }
  // Reached even when the placer or button is missing, so the wiring is not retried.
  Object().Owner().Destroy(*this);
}

RT_COMPONENT(BombButtonBinder) {}

}  // namespace gridblast

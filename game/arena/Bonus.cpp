/*
 * Gives the bonus to the player by one of two paths: a touch relayed by TriggerHandler, or a
 * disable while isAllDead is true. Both call ApplyBonus on the player's object and then set
 * applied, so a later disable gives nothing.
 */
#include "game/arena/Bonus.h"

#include "game/arena/EnemyRegistry.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/foundation/TriggerHandler.h"
#include "runtime/content/Reflect.h"
#include "runtime/physics/Collider.h"

namespace gridblast {

void Bonus::OnStart() {
  auto* relay = GetComponent<TriggerHandler>();
  if (!relay) return;
  // Held by handle; the subscription keeps working while the bonus is disabled.
  rt::Ref<Bonus> self = SelfAs<Bonus>();
  relay->OnEnter.Add([self](rt::Collider& other) {
    if (Bonus* bonus = self.Get()) bonus->OnTouch(other);
  });
}

void Bonus::OnTouch(rt::Collider& other) {
  rt::SceneObject* player = SingletonPlayer::Instance();
  if (!player || &other.Object() != player) return;
  ApplyBonus(*player);
  applied = true;
}

void Bonus::OnDisable() {
  // A disable while isAllDead is still false gives nothing.
  if (applied || !EnemyRegistry::isAllDead.Value()) return;
  rt::SceneObject* player = SingletonPlayer::Instance();
  if (!player) return;
  ApplyBonus(*player);
  applied = true;
}

RT_COMPONENT(Bonus) {}

}  // namespace gridblast

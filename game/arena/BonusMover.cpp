/*
 * Eases the object towards the player, frame by frame, while isAllDead is true.
 */
#include "game/arena/BonusMover.h"

#include "game/arena/EnemyRegistry.h"
#include "game/foundation/SingletonPlayer.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/Time.h"

namespace gridblast {

void BonusMover::OnUpdate() {
  if (!EnemyRegistry::isAllDead.Value()) return;
  rt::SceneObject* player = SingletonPlayer::Instance();
  if (!player) return;
  // The target is read anew each frame, so a moving player is followed; velocity carries the
  // motion over between calls.
  SetPosition(rt::SmoothDamp(Position(), player->GetTransform().Position(), velocity, kSmoothTime,
                             rt::Time::DeltaTime()));
}

RT_COMPONENT(BonusMover) {}

}  // namespace gridblast

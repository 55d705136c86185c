#include "game/progression/GameEnd.h"

#include "game/foundation/Scriptables.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/progression/Levels.h"
#include "runtime/content/Reflect.h"
#include "runtime/physics/Collider.h"

namespace gridblast {

rt::Ref<GameEnd> GameEnd::instance;

void GameEnd::OnCreate() {
  instance = SelfAs<GameEnd>();
}

void GameEnd::OnTriggerEnter(rt::Collider& other) {
  rt::SceneObject* player = SingletonPlayer::Instance();
  if (!player || &other.Object() != player) return;
  // Progress moves on even if nobody listens to OnWin; the setter keeps it on the last level.
  if (Levels* levels = Scriptables::Instance() ? Scriptables::GetScriptable<Levels>() : nullptr)
    levels->SetLastLevel(levels->LastLevel() + 1);
  OnWin.Invoke();
}

RT_COMPONENT(GameEnd) {}

}  // namespace gridblast

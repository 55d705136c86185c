#include "game/enemies/BombTowerAI.h"

#include <cmath>

#include "game/arena/JumpMover.h"
#include "game/bombs/Bomb.h"
#include "game/bombs/BombLandingMark.h"
#include "game/enemies/EnemySenses.h"
#include "game/enemies/ThrowerSettings.h"
#include "game/foundation/Scriptables.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/foundation/TriggerHandler.h"
#include "game/foundation/VectorExtensions.h"
#include "game/health/Health.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Animator.h"

namespace gridblast {

void BombTowerAI::OnCreate() {
  if (auto* a = Object().GetComponentInChildren<rt::Animator>()) _animator = a->SelfAs<rt::Animator>();
  SubscribeTriggers();
  ApplyParameters();
}

void BombTowerAI::ApplyParameters() {
  auto* settings = Scriptables::GetScriptable<ThrowerSettings>();
  if (!settings) return;
  auto s = settings->CurrentSetting();
  if (!s) return;
  _attackDelay = s->attackDelay;
  _damage = s->damage;
  if (auto* h = GetComponent<Health>()) h->SetMaxHp(s->health);
}

void BombTowerAI::SubscribeTriggers() {
  TriggerHandler* sight = SightTrigger.Get();
  if (!sight) return;
  rt::Ref<BombTowerAI> self = SelfAs<BombTowerAI>();
  // A second entry leaves two cycles running; an exit stops only the one stored last.
  sight->OnEnter.Add([self](rt::Collider&) {
    if (BombTowerAI* t = self.Get()) t->throwBombRoutine = t->StartRoutine(t->ThrowBombRoutine());
  });
  sight->OnExit.Add([self](rt::Collider&) {
    if (BombTowerAI* t = self.Get()) t->throwBombRoutine.Stop();
  });
}

void BombTowerAI::OnUpdate() {
  // It faces the player whether or not the player is in sight.
  rt::SceneObject* player = SingletonPlayer::Instance();
  if (!player) return;
  EnemySenses::TurnTowards(GetTransform(),
                           EnemySenses::Heading(Position(), player->GetTransform().Position()),
                           kTurnSpeed * rt::Time::DeltaTime());
}

rt::Routine BombTowerAI::ThrowBombRoutine() {
  for (;;) {
    if (rt::Animator* a = _animator.Get()) a->SetTrigger(Attack);
    rt::Ref<rt::SceneObject> held;
    if (rt::SceneObject* spawn = bombSpawnPoint.Get(); spawn && bomb) {
      rt::SceneObject& made = rt::Instantiate(*bomb, spawn->GetTransform().Position(), glm::quat(1, 0, 0, 0));
      made.SetParent(spawn, true);
      held = made.Self();
    }
    // Held, the bomb moves and turns with the spawn point, and burns.
    co_await rt::WaitSeconds{kHoldTime};
    // A bomb whose fuse ran out in the hold is gone already.
    if (rt::SceneObject* b = held.Get())
      if (!Release(*b)) co_return;
    co_await rt::WaitSeconds{_attackDelay};
  }
}

bool BombTowerAI::Release(rt::SceneObject& held) {
  held.SetParent(nullptr, true);
  held.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  if (auto* b = held.GetComponent<Bomb>()) b->damage = _damage;
  // Without a player the bomb stays where it was let go, and the cycle ends.
  rt::SceneObject* player = SingletonPlayer::Instance();
  if (!player) return false;
  rt::Vec3 target = VectorExtensions::GridRound(player->GetTransform().Position());
  held.AddComponent<JumpMover>().targetPos = target;
  if (targetMark) {
    rt::SceneObject& mark = rt::Instantiate(*targetMark, target, glm::quat(1, 0, 0, 0));
    if (auto* m = mark.GetComponent<BombLandingMark>()) m->bomb = held.Self();
  }
  return true;
}

RT_COMPONENT(BombTowerAI) {
  f.Field("SightTrigger", &BombTowerAI::SightTrigger);
  f.Field("bombSpawnPoint", &BombTowerAI::bombSpawnPoint);
  f.Field("bomb", &BombTowerAI::bomb);
  f.Field("targetMark", &BombTowerAI::targetMark);
}

}  // namespace gridblast

#include "game/enemies/ZombieAI.h"

#include <glm/geometric.hpp>

#include "game/enemies/EnemySenses.h"
#include "game/enemies/ZombieSettings.h"
#include "game/foundation/Scriptables.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/foundation/TriggerHandler.h"
#include "game/health/Attacker.h"
#include "game/health/Health.h"
#include "game/player/CharacterAxisController.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Debug.h"
#include "runtime/core/Log.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/Time.h"
#include "runtime/render/Animator.h"

namespace gridblast {
namespace {

const rt::Rgba kDebugRed{1, 0, 0, 1};
constexpr float kSightRaySeconds = 1.0f;
constexpr float kCheckInterval = 0.5f;

}  // namespace

void ZombieAI::OnCreate() {
  if (auto* c = GetComponent<CharacterAxisController>()) _controller = c->SelfAs<CharacterAxisController>();
  if (auto* a = GetComponent<Attacker>()) _attacker = a->SelfAs<Attacker>();
  SubscribeTriggers();
  ApplyParameters();
}

void ZombieAI::SubscribeTriggers() {
  // The reactions only set the flags and never look at who came or went: the volumes' layers decide
  // what they report. A running walk or hit reads the flags at its next step.
  rt::Ref<ZombieAI> self = SelfAs<ZombieAI>();
  auto set = [self](bool sight, bool isNear) {
    return [self, sight, isNear](rt::Collider&) {
      if (ZombieAI* z = self.Get()) {
        z->inSight = sight;
        z->near = isNear;
      }
    };
  };
  if (TriggerHandler* sightVolume = SightTrigger.Get()) {
    sightVolume->OnEnter.Add(set(true, false));
    sightVolume->OnExit.Add(set(false, false));
  }
  if (TriggerHandler* nearVolume = NearTrigger.Get()) {
    nearVolume->OnEnter.Add(set(true, true));
    nearVolume->OnExit.Add(set(true, false));
  }
}

void ZombieAI::ApplyParameters() {
  auto* settings = Scriptables::GetScriptable<ZombieSettings>();
  if (!settings) return;
  if (auto current = settings->CurrentSetting()) ApplySetting(*current);
}

void ZombieAI::ApplyStatistics(float speed, int damage, int attackDelay, int health) {
  _speed = speed;
  _attackDelay = static_cast<float>(attackDelay);
  if (Attacker* attacker = _attacker.Get()) attacker->damage = damage;
  // Setting the maximum also fills the hit points; a maximum of 0 or less kills the zombie at once.
  if (auto* h = GetComponent<Health>()) h->SetMaxHp(health);
}

void ZombieAI::OnStart() {
  StartRoutine(SuperRoutine());
}

rt::Routine ZombieAI::SuperRoutine() {
  for (;;) {
    // Near is tested first and without a sight test: a zombie hits what stands next to it.
    if (near) {
      rt::log::Debug("StartAttack");
      co_await AttackRoutine();
    } else if (inSight && CanSee()) {
      // Named, not a temporary in the awaited call: GCC 12 destroys such a temporary twice when the
      // routine suspends.
      rt::Ref<rt::SceneObject> player = SingletonPlayer::Instance()->Self();
      co_await WalkRoutine(player, kCheckInterval);
    } else {
      co_await WalkRoutine(FindRandomPlace(), kCheckInterval);
    }
    co_await rt::NextFrame{};
  }
}

rt::Routine ZombieAI::AttackRoutine() {
  // The zombie stands still through the hit and the pause, so its walk cycle stops.
  if (CharacterAxisController* c = _controller.Get())
    if (rt::Animator* animator = c->animator.Get()) {
      animator->SetFloat("InputMagnitude", 0);
      animator->Play("Attack");
    }
  if (Attacker* attacker = _attacker.Get()) attacker->Attack();
  co_await rt::WaitSeconds{_attackDelay};
}

rt::Routine ZombieAI::WalkRoutine(rt::Ref<rt::SceneObject> target, float timer) {
  bool needToBreak = false;
  float checkTime = 0;
  for (;;) {
    rt::SceneObject* t = target.Get();
    if (!t) co_return;
    rt::Vec3 goal = t->GetTransform().Position();
    if (glm::distance(goal, Position()) <= kArrivalDistance || needToBreak || near) co_return;
    // Sight is tested twice a second, not every frame; the move of the frame that loses it is still made.
    checkTime += rt::Time::DeltaTime();
    if (checkTime >= timer) {
      needToBreak = !CanSee();
      checkTime = 0;
    }
    StepTowards(goal);
    co_await rt::NextFrame{};
  }
}

rt::Routine ZombieAI::WalkRoutine(rt::Vec3 target, float timer) {
  float time = 0;
  bool needToBreak = false;
  float checkTime = 0;
  for (;;) {
    // A run that cannot reach its end (blocked, or at another height) gives up after the time limit.
    if (glm::distance(target, Position()) <= kArrivalDistance || needToBreak || time >= kWanderTimeLimit)
      co_return;
    // Coming near does not end a wander run: the next check that sees the player does.
    checkTime += rt::Time::DeltaTime();
    if (checkTime >= timer) {
      needToBreak = CanSee();
      checkTime = 0;
    }
    StepTowards(target);
    time += rt::Time::DeltaTime();
    co_await rt::NextFrame{};
  }
}

void ZombieAI::StepTowards(rt::Vec3 target) {
  rt::Vec3 own = Position();
  rt::Vec2 v{target.x - own.x, target.z - own.z};
  if (glm::dot(v, v) > 0) v = glm::normalize(v);
  if (CharacterAxisController* c = _controller.Get()) c->CompositeMove(v * _speed);
}

bool ZombieAI::CanSee() {
  rt::SceneObject* player = SingletonPlayer::Instance();
  if (!player) return false;
  rt::Vec3 o = Position();
  rt::Vec3 d = player->GetTransform().Position() - o;
  bool rayPasses = EnemySenses::RayReaches(o + rt::Vec3(0, kEyeHeight, 0), d, AICast, *player);
  float a = rt::Angle(GetTransform().Forward(), d);
  rt::Debug::DrawRay(o, d, kDebugRed, kSightRaySeconds);
  return a < EnemySenses::kViewAngle && rayPasses && inSight;
}

rt::Vec3 ZombieAI::FindRandomPlace() {
  return EnemySenses::WanderDestination(Position(), AICast, kDebugRed);
}

RT_COMPONENT(ZombieAI) {
  f.Field("SightTrigger", &ZombieAI::SightTrigger);
  f.Field("NearTrigger", &ZombieAI::NearTrigger);
  f.Field("_speed", &ZombieAI::_speed);
  f.Field("AICast", &ZombieAI::AICast);
}

}  // namespace gridblast

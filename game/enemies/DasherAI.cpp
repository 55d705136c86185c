#include "game/enemies/DasherAI.h"

#include <glm/geometric.hpp>

#include "game/enemies/DasherSettings.h"
#include "game/enemies/EnemySenses.h"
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
const rt::Rgba kSightRayColour{1, 0, 0, 1};
const rt::Rgba kDestinationColour{0, 1, 1, 1};
constexpr float kSightRaySeconds = 1.0f;

rt::Vec2 Planar(rt::Vec3 v) {
  rt::Vec2 p{v.x, v.z};
  return glm::dot(p, p) > 0 ? glm::normalize(p) : p;
}
}  // namespace

RT_ENUM_NAMES(DasherAI::AIState, "PlayerInSightAndNear", "PlayerInDash", "PlayerInSight", "Default")

void DasherAI::OnCreate() {
  if (auto* c = GetComponent<CharacterAxisController>()) controller = c->SelfAs<CharacterAxisController>();
  if (auto* a = Object().GetComponentInChildren<rt::Animator>()) _animator = a->SelfAs<rt::Animator>();
  if (auto* a = GetComponent<Attacker>()) _attacker = a->SelfAs<Attacker>();
  SubscribeTriggers();
  ApplyParameters();
}

void DasherAI::ApplyParameters() {
  auto* settings = Scriptables::GetScriptable<DasherSettings>();
  if (!settings) return;
  auto s = settings->CurrentSetting();
  if (!s) return;
  _speed = s->speed;
  _dashSpeed = s->dashSpeed;
  _dashTime = s->dashTime;
  _attackDelay = s->attackDelay;
  if (Attacker* attacker = _attacker.Get()) attacker->damage = s->damage;
  if (auto* h = GetComponent<Health>()) h->SetMaxHp(s->health);
}

void DasherAI::SubscribeTriggers() {
  // None of the reactions looks at who came or went, and none of them stops a charge.
  rt::Ref<DasherAI> self = SelfAs<DasherAI>();
  auto on = [self](void (*react)(DasherAI&)) {
    return [self, react](rt::Collider&) {
      if (DasherAI* d = self.Get()) react(*d);
    };
  };
  if (TriggerHandler* sight = SightTrigger.Get()) {
    // A check started before is not stopped: a second entry leaves two checks running, and only the
    // later one is stopped at the exit.
    sight->OnEnter.Add(on([](DasherAI& d) { d.checkStateRoutine = d.StartRoutine(d.CanSeeRoutine()); }));
    sight->OnExit.Add(on([](DasherAI& d) {
      d.ai = AIState::Default;
      d.StopWalk();
      d.StopCheck();
    }));
  }
  if (TriggerHandler* dash = DashTrigger.Get()) {
    dash->OnEnter.Add(on([](DasherAI& d) {
      d.StopCheck();
      d.checkStateRoutine = d.StartRoutine(d.CanDashRoutine());
    }));
    dash->OnExit.Add(on([](DasherAI& d) {
      d.StopCheck();
      d.checkStateRoutine = d.StartRoutine(d.CanSeeRoutine());
    }));
  }
}

void DasherAI::StopWalk() {
  walkAction.Stop();
  walkAction = {};
}

void DasherAI::StopCheck() {
  checkStateRoutine.Stop();
  checkStateRoutine = {};
}

void DasherAI::OnUpdate() {
  // A routine that has ended counts as none, also one that ended at its very first step.
  rt::SceneObject* player = SingletonPlayer::Instance();
  if (!walkAction.Running() && !dashAction.Running()) {
    if (ai == AIState::PlayerInSight && player)
      walkAction = StartRoutine(WalkRoutine(player->Self()));
    else if (ai == AIState::Default)
      walkAction = StartRoutine(WalkRoutine(FindRandomPlace()));
  }
  if (!dashAction.Running() && ai == AIState::PlayerInDash && player) {
    // Aimed once, where the player stands now: the charge does not home.
    rt::Vec3 direction = player->GetTransform().Position() - Position();
    dashAction = StartRoutine(DashRoutine(direction));
  }
}

bool DasherAI::CanSee() {
  rt::SceneObject* player = SingletonPlayer::Instance();
  if (!player) return false;
  rt::Vec3 o = Position();
  rt::Vec3 p = player->GetTransform().Position();
  rt::Vec3 d = p - o;
  bool rayPasses = EnemySenses::RayReaches(o, d, AICast, *player);
  bool anglePasses = rt::Angle(GetTransform().Forward(), d) < EnemySenses::kViewAngle;
  rt::Debug::DrawLine(o, p, kSightRayColour, kSightRaySeconds);
  if (anglePasses) rt::log::Debug("Angle");
  if (rayPasses) rt::log::Debug("Ray");
  return rayPasses && anglePasses;
}

rt::Vec3 DasherAI::FindRandomPlace() {
  return EnemySenses::WanderDestination(Position(), AICast, kDestinationColour);
}

void DasherAI::StepTowards(rt::Vec3 target, float speed) {
  if (CharacterAxisController* c = controller.Get()) c->CompositeMove(Planar(target - Position()) * speed);
}

rt::Routine DasherAI::WalkRoutine(rt::Vec3 target) {
  for (float time = 0; glm::distance(target, Position()) > kArrivalDistance && time < kWalkTimeLimit;
       time += rt::Time::DeltaTime()) {
    StepTowards(target, _speed);
    co_await rt::NextFrame{};
  }
}

rt::Routine DasherAI::WalkRoutine(rt::Ref<rt::SceneObject> target) {
  // The target's position is read anew every frame; a target that is gone ends the walk.
  for (float time = 0; time < kWalkTimeLimit; time += rt::Time::DeltaTime()) {
    rt::SceneObject* t = target.Get();
    if (!t || glm::distance(t->GetTransform().Position(), Position()) <= kArrivalDistance) break;
    StepTowards(t->GetTransform().Position(), _speed);
    co_await rt::NextFrame{};
  }
}

rt::Routine DasherAI::DashRoutine(rt::Vec3 direction) {
  if (rt::Animator* a = _animator.Get()) a->SetBool(Dashing, true);
  if (rt::SceneObject* effect = chargeVfx.Get()) effect->SetActive(true);
  rt::Vec2 velocity = Planar(direction) * _dashSpeed;
  // The hit is tried before every move; the frame that strikes does not move.
  const float dashTime = _dashTime;
  for (float time = 0; time < dashTime; time += rt::Time::DeltaTime()) {
    Attacker* attacker = _attacker.Get();
    if (attacker && attacker->TryAttack()) break;
    if (CharacterAxisController* c = controller.Get()) c->CompositeMove(velocity);
    co_await rt::NextFrame{};
  }
  if (rt::SceneObject* effect = chargeVfx.Get()) effect->SetActive(false);
  if (rt::Animator* a = _animator.Get()) a->SetBool(Dashing, false);
  // The recovery starts on the frame the charge ends.
  const float recovery = _attackDelay;
  for (float time = 0; time < recovery; time += rt::Time::DeltaTime()) {
    if (CharacterAxisController* c = controller.Get()) c->CompositeMove({0, 0});
    co_await rt::NextFrame{};
  }
}

rt::Routine DasherAI::CanSeeRoutine() {
  // A change of sight cancels the walk in progress, so the next frame step starts a chase or a wander.
  bool lastState = false;
  for (;;) {
    bool seen = CanSee();
    ai = seen ? AIState::PlayerInSight : AIState::Default;
    if (seen != lastState) StopWalk();
    lastState = seen;
    co_await rt::WaitSeconds{kCheckInterval};
  }
}

rt::Routine DasherAI::CanDashRoutine() {
  for (;;) {
    if (CanSee()) {
      ai = AIState::PlayerInDash;
      StopWalk();
    } else {
      // A walk that runs goes on.
      ai = AIState::Default;
    }
    co_await rt::WaitSeconds{kCheckInterval};
  }
}

RT_COMPONENT(DasherAI) {
  f.Field("SightTrigger", &DasherAI::SightTrigger);
  f.Field("DashTrigger", &DasherAI::DashTrigger);
  f.Field("chargeVfx", &DasherAI::chargeVfx);
  f.Field("AICast", &DasherAI::AICast);
  f.Field("_speed", &DasherAI::_speed);
}

}  // namespace gridblast

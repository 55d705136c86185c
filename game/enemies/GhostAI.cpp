/*
 * Moves the ghost by writing its position directly, one routine at a time. The frame step starts a
 * drift, a chase or a hit with its pause whenever no routine runs, chosen by the state. Trigger
 * reactions write the state and, where the change must show at once, also stop the running
 * routine, which frees the next frame step to choose again. All movement is level, at the ghost's
 * own height.
 */
#include "game/enemies/GhostAI.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/enemies/EnemySenses.h"
#include "game/enemies/GhostSettings.h"
#include "game/foundation/Scriptables.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/foundation/TriggerHandler.h"
#include "game/foundation/VectorExtensions.h"
#include "game/health/Attacker.h"
#include "game/health/Health.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Debug.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/Random.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Animator.h"

namespace gridblast {

RT_ENUM_NAMES(GhostAI::AIState, "PlayerInSightAndNear", "PlayerInSight", "Default")

void GhostAI::OnCreate() {
  if (auto* a = Object().GetComponentInChildren<rt::Animator>()) _animator = a->SelfAs<rt::Animator>();
  if (auto* a = GetComponent<Attacker>()) attacker = a->SelfAs<Attacker>();
  SubscribeTriggers();
  // Needs the attacker reference set above, through which the damage is written.
  ApplyParameters();
}

// When the asset or the level's record is missing, nothing is written and the pause keeps its
// initial 1 second.
void GhostAI::ApplyParameters() {
  auto* settings = Scriptables::GetScriptable<GhostSettings>();
  if (!settings) return;
  auto s = settings->CurrentSetting();
  if (!s) return;
  if (Attacker* a = attacker.Get()) a->damage = s->damage;
  _attackDelay = s->attackDelay;
  _speed = s->speed;
  _nearSpeed = s->nearSpeed;
  if (auto* h = GetComponent<Health>()) h->SetMaxHp(s->health);
}

void GhostAI::SubscribeTriggers() {
  // The player coming near cuts a drift or a chase short; stepping out of reach lets the pause run to
  // its end; leaving the sight range sends the ghost back to drifting at once, even mid-pause.
  rt::Ref<GhostAI> self = SelfAs<GhostAI>();
  // Builds a reaction from a stop flag and a new state. Without the stop, the state waits until
  // the running routine has ended.
  auto on = [self](bool stop, AIState state) {
    return [self, stop, state](rt::Collider&) {
      GhostAI* g = self.Get();
      if (!g) return;
      if (stop) g->StopRunningRoutine();
      g->ai = state;
    };
  };
  if (TriggerHandler* nearVolume = NearTrigger.Get()) {
    nearVolume->OnEnter.Add(on(true, AIState::PlayerInSightAndNear));
    nearVolume->OnExit.Add(on(false, AIState::PlayerInSight));
  }
  if (TriggerHandler* sight = SightTrigger.Get()) {
    sight->OnEnter.Add(on(true, AIState::PlayerInSight));
    sight->OnExit.Add(on(true, AIState::Default));
  }
}

// Clearing the handle as well leaves no routine recorded as current, so the next frame step starts
// one by the new state.
void GhostAI::StopRunningRoutine() {
  currentAction.Stop();
  currentAction = {};
}

void GhostAI::OnUpdate() {
  if (currentAction.Running()) return;
  switch (ai) {
    case AIState::Default:
      currentAction = StartRoutine(MoveTo(FindRandomPlace()));
      break;
    case AIState::PlayerInSight:
      // Without a player the ghost hovers where it is until the state changes.
      if (rt::SceneObject* player = SingletonPlayer::Instance())
        currentAction = StartRoutine(MoveTo(player->Self()));
      break;
    case AIState::PlayerInSightAndNear:
      currentAction = StartRoutine(AttackRoutine());
      break;
  }
}

// Draws x and z independently within the rectangle, then snaps to the grid. The height of the
// result does not matter to the drift, which replaces it with the ghost's own.
rt::Vec3 GhostAI::FindRandomPlace() const {
  float x = rt::Random::Range(mapBounds.x, mapBounds.y);
  float z = rt::Random::Range(mapBounds.z, mapBounds.w);
  return VectorExtensions::GridRound({x, Position().y, z});
}

void GhostAI::SetInputMagnitude(float value) {
  if (rt::Animator* a = _animator.Get()) a->SetFloat(InputMagnitude, value);
}

void GhostAI::TurnTowards(rt::Vec3 point) {
  EnemySenses::TurnTowards(GetTransform(), EnemySenses::Heading(Position(), point),
                           kTurnSpeed * rt::Time::DeltaTime());
}

rt::Routine GhostAI::MoveTo(rt::Vec3 target) {
  // Level: the drift keeps the ghost's own height.
  target.y = Position().y;
  // Such a tight tolerance relies on the last step ending on the target instead of passing it.
  while (glm::distance(Position(), target) >= kSamePosition) {
    SetInputMagnitude(1);
    TurnTowards(target);
    SetPosition(rt::MoveTowards(Position(), target, _speed * rt::Time::DeltaTime()));
    co_await rt::NextFrame{};
  }
}

// Follows a moving target by reading its position each frame. It ends when the target is gone or
// the ghost is level with it in x and z; the frame step may then start it again.
rt::Routine GhostAI::MoveTo(rt::Ref<rt::SceneObject> target) {
  for (;;) {
    rt::SceneObject* t = target.Get();
    if (!t) break;
    rt::Vec3 p = t->GetTransform().Position();
    rt::Vec3 under{p.x, Position().y, p.z};
    if (glm::distance(Position(), under) < kSamePosition) break;
    // The animator gets 1.5 while chasing, against 1 while drifting and 0 while pausing after a
    // hit.
    SetInputMagnitude(1.5f);
    TurnTowards(p);
    SetPosition(rt::MoveTowards(Position(), under, _nearSpeed * rt::Time::DeltaTime()));
    co_await rt::NextFrame{};
  }
}

// The hit comes before the pause, so a player coming near is struck without delay. While the state
// stays the same, the frame step starts this routine again after each pause, giving one hit per
// _attackDelay.
rt::Routine GhostAI::AttackRoutine() {
  if (Attacker* a = attacker.Get()) a->Attack();
  SetInputMagnitude(0);
  co_await rt::WaitSeconds{_attackDelay};
}

void GhostAI::OnDrawDebugShapes() {
  // Bounds of (-5, 5, -3, 7) give a centre of (0, 0.5, 2) and a size of (10, 1, 10); the box
  // stands on height 0 and is 1 unit tall.
  rt::Vec3 centre{(mapBounds.x + mapBounds.y) / 2, 0.5f, (mapBounds.z + mapBounds.w) / 2};
  rt::Vec3 size{mapBounds.y - mapBounds.x, 1, mapBounds.w - mapBounds.z};
  rt::Debug::DrawWireBox(centre, size, {1, 0, 0, 1});
}

// Speeds and pause are not registered here, as they come from the settings asset.
RT_COMPONENT(GhostAI) {
  f.Field("SightTrigger", &GhostAI::SightTrigger);
  f.Field("NearTrigger", &GhostAI::NearTrigger);
  f.Field("mapBounds", &GhostAI::mapBounds);
}

}  // namespace gridblast

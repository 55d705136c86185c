/*
 * Runs the frog as a chain of routines, one at a time: the frame step waits until the current one
 * has ended, then picks the next by the state. The trigger reactions only write that state, so a
 * change made during a turn, a leap or an attack takes effect afterwards. A move is a turning
 * routine followed by a leap, for a fixed point or for the player, whose position is read again
 * while turning. Statistics come from the settings asset once, at creation.
 */
#include "game/enemies/FrogAI.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/arena/FlightLock.h"
#include "game/arena/TravelatorAffection.h"
#include "game/enemies/EnemySenses.h"
#include "game/enemies/FrogSettings.h"
#include "game/foundation/Scriptables.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/foundation/TriggerHandler.h"
#include "game/foundation/VectorExtensions.h"
#include "game/health/Attacker.h"
#include "game/health/Health.h"
#include "game/player/SmartCharacterController.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"
#include "runtime/core/Curve.h"
#include "runtime/core/MathUtil.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Animator.h"

namespace gridblast {
namespace {

// Guards the turn: without horizontal offset the heading would come out as 0 and swing the frog
// towards +z for no reason. Height is ignored, so a point straight above counts as no offset.
bool HasHorizontalOffset(rt::Vec3 from, rt::Vec3 to) {
  return glm::length(rt::Vec2(to.x - from.x, to.z - from.z)) >= FrogAI::kSamePosition;
}

}  // namespace

RT_ENUM_NAMES(FrogAI::AIState, "PlayerInSightAndNear", "PlayerInSight", "Default")

void FrogAI::OnCreate() {
  if (auto* a = Object().GetComponentInChildren<rt::Animator>()) _animator = a->SelfAs<rt::Animator>();
  if (auto* a = GetComponent<Attacker>()) attacker = a->SelfAs<Attacker>();
  _affection = Object().AddComponent<TravelatorAffection>().SelfAs<TravelatorAffection>();
  SubscribeTriggers();
  // Comes after the attacker lookup, because the damage is written through that reference.
  ApplyParameters();
}

// Returns before the first write when the asset or the level's record is missing, so statistics
// are taken over together or not at all.
void FrogAI::ApplyParameters() {
  auto* settings = Scriptables::GetScriptable<FrogSettings>();
  if (!settings) return;
  auto s = settings->CurrentSetting();
  if (!s) return;
  if (Attacker* a = attacker.Get()) a->damage = s->damage;
  _rotationSpeed = s->rotationSpeed;
  _jumpSpeed = s->jumpSpeed;
  if (auto* h = GetComponent<Health>()) h->SetMaxHp(s->health);
}

void FrogAI::SubscribeTriggers() {
  // Being inside a volume is enough: the frog has no line-of-sight test.
  rt::Ref<FrogAI> self = SelfAs<FrogAI>();
  // Wraps a reaction so that it resolves the frog at each event and does nothing once the
  // reference is empty. The reactions capture nothing, which lets them convert to plain function
  // pointers.
  auto on = [self](void (*react)(FrogAI&)) {
    return [self, react](rt::Collider&) {
      if (FrogAI* f = self.Get()) react(*f);
    };
  };
  if (TriggerHandler* nearVolume = NearTrigger.Get()) {
    nearVolume->OnEnter.Add(on([](FrogAI& f) { f.ai = AIState::PlayerInSightAndNear; }));
    nearVolume->OnExit.Add(on([](FrogAI& f) { f.ai = AIState::PlayerInSight; }));
  }
  if (TriggerHandler* sight = SightTrigger.Get()) {
    sight->OnEnter.Add(on([](FrogAI& f) {
      // The two volumes may report the player in either order; the test keeps a late sight event
      // from downgrading the nearer state.
      if (f.ai != AIState::PlayerInSightAndNear) f.ai = AIState::PlayerInSight;
    }));
    sight->OnExit.Add(on([](FrogAI& f) { f.ai = AIState::Default; }));
  }
}

// The subscription is made once, here: a player who is absent or has no Health at this moment is
// not looked for again.
void FrogAI::OnStart() {
  rt::SceneObject* player = SingletonPlayer::Instance();
  auto* health = player ? player->GetComponent<Health>() : nullptr;
  if (!health) return;
  // Once the player is dead the state never changes again: the relays go, not their volumes.
  rt::Ref<FrogAI> self = SelfAs<FrogAI>();
  health->OnDead.Add([self] {
    FrogAI* f = self.Get();
    if (!f) return;
    for (TriggerHandler* relay : {f->NearTrigger.Get(), f->SightTrigger.Get()})
      if (relay) f->Object().Owner().Destroy(*relay);
  });
}

void FrogAI::OnDisable() {
  currentAction = {};
}

void FrogAI::OnUpdate() {
  // An action counts as running until it ends, whatever the state says meanwhile.
  if (currentAction.Running()) return;
  rt::SceneObject* player = SingletonPlayer::Instance();
  switch (ai) {
    case AIState::PlayerInSightAndNear:
      // Without a player nothing starts, and the handle stays idle, so the same choice is tried
      // again next frame.
      if (player) currentAction = StartRoutine(AttackRoutine());
      break;
    case AIState::PlayerInSight:
      if (player) currentAction = StartRoutine(RotateAndJumpRoutine(player->Self()));
      break;
    default:
      currentAction = StartRoutine(RotateAndJumpRoutine(FindRandomPlace()));
      break;
  }
}

// The ray starts at the cell centre, but the run is added to the actual position; the leap snaps
// its destination to a cell centre later. Trigger volumes do not count as obstacles here.
rt::Vec3 FrogAI::FindRandomPlace() {
  rt::Vec3 dir = EnemySenses::Directions[static_cast<std::size_t>(rt::Random::Range(0, 4))];
  int k = EnemySenses::RunCells(VectorExtensions::GridRound(Position()), dir, nonJumpable, false);
  return Position() + static_cast<float>(k) * dir;
}

void FrogAI::TurnStep(float bearing) {
  EnemySenses::TurnTowards(GetTransform(), bearing, _rotationSpeed * rt::Time::DeltaTime());
}

// Yields once after each step, so the facing test sees the yaw as it stands a frame later. The
// turn may end up to kFacingTolerance short of the exact heading.
rt::Routine FrogAI::RotateRoutine(rt::Vec3 jumpTo) {
  // The first step is always taken; the facing test applies from the second frame on.
  while (HasHorizontalOffset(Position(), jumpTo)) {
    TurnStep(EnemySenses::Heading(Position(), jumpTo));
    co_await rt::NextFrame{};
    if (std::abs(rt::DeltaAngle(GetTransform().Yaw(), EnemySenses::Heading(Position(), jumpTo))) <=
        kFacingTolerance)
      break;
  }
}

rt::Routine FrogAI::RotateRoutine(rt::Ref<rt::SceneObject> jumpTo) {
  for (;;) {
    // Resolved anew after each wait, since the target may disappear between frames; the turn then
    // simply ends.
    rt::SceneObject* target = jumpTo.Get();
    if (!target || !HasHorizontalOffset(Position(), target->GetTransform().Position())) break;
    // The test after the step uses the bearing of the step; the next step reads the target anew.
    float bearing = EnemySenses::Heading(Position(), target->GetTransform().Position());
    TurnStep(bearing);
    co_await rt::NextFrame{};
    if (std::abs(rt::DeltaAngle(GetTransform().Yaw(), bearing)) <= kFacingTolerance) break;
  }
}

// Leaps to the centre of the destination's cell. The speed grows with the root of the distance,
// and so does the duration: with _jumpSpeed 2 and d = 4 the speed is 4, the flight lasts 1 second
// and the middle key of the height curve is 2.
rt::Routine FrogAI::JumpRoutine(rt::Vec3 jumpTo) {
  if (rt::Animator* a = _animator.Get()) a->SetBool(jumping, true);
  // Cell centres lie at half units, and floor keeps this right below zero: 2.7 becomes 2.5 and
  // -1.3 becomes -1.5. The height is left as given.
  jumpTo.x = std::floor(jumpTo.x) + 0.5f;
  jumpTo.z = std::floor(jumpTo.z) + 0.5f;
  float d = glm::distance(Position(), jumpTo);
  float speed = _jumpSpeed * std::sqrt(d);
  // A zero distance gives zero speed; the test avoids dividing zero by zero.
  float total = speed > 0 ? d / speed : 0;
  // Steeply up, level through the world height d / 2 half way, steeply down onto the destination.
  rt::Curve height({{0, Position().y, 0, 10}, {total / 2, d / 2, 0, 0}, {total, jumpTo.y, -10, 0}});
  float time = 0;
  // Switched off for the flight and on again after landing, so the two calls belong together.
  if (TravelatorAffection* a = _affection.Get()) a->SetEnabled(false);
  // The distance includes height, so the flight goes on until the frog is at the destination
  // vertically as well.
  while (glm::distance(Position(), jumpTo) >= kSamePosition) {
    time += rt::Time::DeltaTime();
    SetPosition(FlightStep(Position(), jumpTo, speed * rt::Time::DeltaTime(), height.Evaluate(time)));
    co_await rt::NextFrame{};
  }
  if (JumpVfx) rt::Instantiate(*JumpVfx, Position() + rt::Vec3(0.01f), glm::quat(1, 0, 0, 0));
  if (TravelatorAffection* a = _affection.Get()) a->SetEnabled(true);
  if (rt::Animator* a = _animator.Get()) a->SetBool(jumping, false);
}

rt::Routine FrogAI::RotateAndJumpRoutine(rt::Vec3 jumpTo) {
  co_await RotateRoutine(jumpTo);
  co_await JumpRoutine(jumpTo);
}

// The destination is fixed when the leap begins: a player who moves during the flight is not
// followed.
rt::Routine FrogAI::RotateAndJumpRoutine(rt::Ref<rt::SceneObject> jumpTo) {
  co_await RotateRoutine(jumpTo);
  // Where the player stands once the frog has turned.
  rt::SceneObject* target = jumpTo.Get();
  if (!target) co_return;
  rt::Vec3 destination = target->GetTransform().Position();
  co_await JumpRoutine(destination);
}

// Strikes once at the start, then spends kAttackTime pushing. The loop runs its full time even
// without a controller to push, so the attack keeps its length and the next one cannot start at
// once.
rt::Routine FrogAI::AttackRoutine() {
  if (Attacker* a = attacker.Get()) a->Attack();
  rt::SceneObject* player = SingletonPlayer::Instance();
  rt::Ref<SmartCharacterController> pushed;
  if (auto* c = player ? player->GetComponent<SmartCharacterController>() : nullptr)
    pushed = c->SelfAs<SmartCharacterController>();
  // Pushes the player straight away for a moment: hard up close, falling off with the square of the
  // distance beyond.
  for (float time = 0; time < kAttackTime;) {
    time += rt::Time::DeltaTime();
    SmartCharacterController* c = pushed.Get();
    if (c) {
      rt::Vec3 v = c->Position() - Position();
      float d2 = glm::dot(v, v);
      // At distance 1 the push is 0.5 and at distance 2 it is 0.125; just beyond the 0.2 limit it
      // is about 2.5, against 10 inside.
      float a = d2 < 0.2f ? 10.0f : 0.5f / d2;
      // At zero distance there is no direction to normalize, so that frame pushes nothing.
      if (d2 > 0) c->SimpleMove(glm::normalize(v) * a);
    }
    co_await rt::NextFrame{};
  }
}

// Only the references, the layers and the landing effect are registered; the speeds are filled by
// ApplyParameters.
RT_COMPONENT(FrogAI) {
  f.Field("SightTrigger", &FrogAI::SightTrigger);
  f.Field("NearTrigger", &FrogAI::NearTrigger);
  f.Field("nonJumpable", &FrogAI::nonJumpable);
  f.Field("JumpVfx", &FrogAI::JumpVfx);
}

}  // namespace gridblast

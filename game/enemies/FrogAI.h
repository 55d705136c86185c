#pragma once
#include <cstdint>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Types.h"

namespace rt {
class Animator;
class Template;
}  // namespace rt

namespace gridblast {

class Attacker;
class TravelatorAffection;
class TriggerHandler;

// The enemy that moves only by jumping from cell to cell. Each action is a jump (turn on the spot
// towards the destination, then leap along an arc to the centre of its cell) or, with the player close,
// a short attack that strikes once and pushes the player away. An action always runs to its end; the
// state, set by two trigger volumes, only picks the next one.
class FrogAI : public rt::Component {
 public:
  enum class AIState : std::int32_t { PlayerInSightAndNear = 0, PlayerInSight = 1, Default = 2 };

  static constexpr const char* jumping = "Jumping";
  // The turn ends once the frog faces its destination within this many degrees.
  static constexpr float kFacingTolerance = 7.0f;
  static constexpr float kAttackTime = 0.3f;
  static constexpr float kSamePosition = 0.00001f;

  rt::Ref<TriggerHandler> SightTrigger;
  rt::Ref<TriggerHandler> NearTrigger;
  rt::LayerSet nonJumpable;         // obstacles a random jump must not cross
  rt::Template* JumpVfx = nullptr;  // made at every landing
  rt::RoutineHandle currentAction;
  AIState ai = AIState::Default;
  rt::Ref<Attacker> attacker;
  rt::Ref<rt::Animator> _animator;
  rt::Ref<TravelatorAffection> _affection;
  float _rotationSpeed = 0;  // degrees per second
  float _jumpSpeed = 0;      // a jump of d units moves at _jumpSpeed × √d

  // A random run along one axis from the own position, at least one cell short of the first obstacle
  // on `nonJumpable`; the own position when there is no room.
  rt::Vec3 FindRandomPlace();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  // Forgets the current action (a catapult flight switches the frog off), so that a fresh one starts
  // when it is switched on again; the running routine is not stopped.
  void OnDisable() override;
  virtual void ApplyParameters();

 private:
  void SubscribeTriggers();
  // One turning step towards `bearing`, at most _rotationSpeed for this frame.
  void TurnStep(float bearing);

  rt::Routine RotateRoutine(rt::Ref<rt::SceneObject> jumpTo);
  rt::Routine RotateRoutine(rt::Vec3 jumpTo);
  rt::Routine JumpRoutine(rt::Vec3 jumpTo);
  rt::Routine RotateAndJumpRoutine(rt::Ref<rt::SceneObject> jumpTo);
  rt::Routine RotateAndJumpRoutine(rt::Vec3 jumpTo);
  rt::Routine AttackRoutine();
};

}  // namespace gridblast

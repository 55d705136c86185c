#pragma once
#include <cstdint>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Types.h"

namespace rt {
class Animator;
}

namespace gridblast {

class Attacker;
class CharacterAxisController;
class TriggerHandler;

// The melee enemy that charges. Left alone it wanders the grid in straight runs; with the player in its
// sight range and in view it walks after the player; with the player in its proximity range and in view
// it charges in a straight line, in the direction the player stood when the charge began, until it
// strikes something or the charge time runs out, and then stands still to recover.
//
// The trigger reactions start and stop periodic sight checks, which set the state; the frame step starts
// walks and charges by the state whenever none runs.
class DasherAI : public rt::Component {
 public:
  enum class AIState : std::int32_t {
    PlayerInSightAndNear = 0,
    PlayerInDash = 1,
    PlayerInSight = 2,
    Default = 3
  };

  static constexpr const char* Dashing = "Dashing";
  static constexpr float kArrivalDistance = 0.1f;
  static constexpr float kWalkTimeLimit = 5.0f;
  static constexpr float kCheckInterval = 0.5f;

  rt::RoutineHandle walkAction;         // the walk now running
  rt::RoutineHandle dashAction;         // the charge (with its recovery) now running
  rt::RoutineHandle checkStateRoutine;  // the sight check started last
  rt::Ref<CharacterAxisController> controller;

  float _speed = 0;        // walking speed, units per second
  float _dashSpeed = 0;    // charging speed, units per second
  float _dashTime = 0;     // longest duration of a charge, seconds
  float _attackDelay = 0;  // stand-still time after a charge, seconds

  rt::Ref<TriggerHandler> SightTrigger;  // relay of the sight-range volume
  rt::Ref<TriggerHandler> DashTrigger;   // relay of the player-proximity volume
  rt::Ref<rt::SceneObject> chargeVfx;    // the charge effect: active only while a charge runs
  rt::LayerSet AICast;                   // where the sight and wander rays stop
  AIState ai = AIState::Default;

  rt::Ref<rt::Animator> _animator;
  rt::Ref<Attacker> _attacker;

  // The player within the view angle and the ray to it clear; no range of its own.
  bool CanSee();
  rt::Vec3 FindRandomPlace();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  virtual void ApplyParameters();

 private:
  void SubscribeTriggers();
  void StopWalk();
  void StopCheck();
  void StepTowards(rt::Vec3 target, float speed);

  rt::Routine WalkRoutine(rt::Vec3 target);
  rt::Routine WalkRoutine(rt::Ref<rt::SceneObject> target);
  rt::Routine DashRoutine(rt::Vec3 direction);
  rt::Routine CanSeeRoutine();
  rt::Routine CanDashRoutine();
};

}  // namespace gridblast

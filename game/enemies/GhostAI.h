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
class TriggerHandler;

// The melee enemy that floats: it moves by setting its position along straight lines, through walls,
// boxes and everything else. Left alone it drifts to random cells of its rectangle; with the player in
// its sight range it closes in at its near speed; with the player in its proximity range it hits and
// pauses. The trigger reactions set the state (and some stop the running routine); the frame step
// starts one routine at a time by the state.
class GhostAI : public rt::Component {
 public:
  enum class AIState : std::int32_t { PlayerInSightAndNear = 0, PlayerInSight = 1, Default = 2 };

  static constexpr const char* InputMagnitude = "InputMagnitude";
  // Degrees per second the heading turns at most.
  static constexpr float kTurnSpeed = 180.0f;
  // Positions closer than this count as equal.
  static constexpr float kSamePosition = 0.00001f;

  rt::Ref<TriggerHandler> SightTrigger;  // relay of the sight-range volume
  rt::Ref<TriggerHandler> NearTrigger;   // relay of the player-proximity volume
  float _speed = 0;                      // drifting speed, units per second
  float _nearSpeed = 0;                  // closing-in speed, units per second
  float _attackDelay = 1;                // pause after each hit, seconds
  rt::RoutineHandle currentAction;       // the routine now running (none once it has ended)
  AIState ai = AIState::Default;
  rt::Ref<Attacker> attacker;
  // The drift rectangle: x = smallest world x, y = largest world x, z = smallest world z, w = largest z.
  rt::Vec4 mapBounds{0};
  rt::Ref<rt::Animator> _animator;

  // A random cell centre of the drift rectangle, at the own height; obstacles do not matter.
  rt::Vec3 FindRandomPlace() const;

  void OnDrawDebugShapes() override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  virtual void ApplyParameters();

 private:
  void SubscribeTriggers();
  void StopRunningRoutine();
  void SetInputMagnitude(float value);
  // Turns the heading towards `point` by at most kTurnSpeed for this frame, the shorter way round.
  void TurnTowards(rt::Vec3 point);

  rt::Routine MoveTo(rt::Vec3 target);
  rt::Routine MoveTo(rt::Ref<rt::SceneObject> target);
  rt::Routine AttackRoutine();
};

}  // namespace gridblast

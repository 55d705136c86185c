#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Types.h"

namespace gridblast {

class Attacker;
class CharacterAxisController;
class TriggerHandler;

// The plain melee enemy. Left alone it wanders the grid in straight runs along the four axes; with the
// player in its sight range and in view it walks after the player; with the player in its (smaller)
// proximity range it stands and hits, pausing after every hit. Two trigger relays on child objects
// keep `inSight` and `near` up to date; one endless decision routine reads them.
class ZombieAI : public rt::Component {
 public:
  // A target this close counts as reached.
  static constexpr float kArrivalDistance = 0.1f;
  // How long a wander run may take before the zombie decides again.
  static constexpr float kWanderTimeLimit = 5.0f;
  // The sight ray leaves from this high above the zombie's origin.
  static constexpr float kEyeHeight = 0.3f;

  rt::Ref<TriggerHandler> SightTrigger;  // relay of the sight-range volume
  rt::Ref<TriggerHandler> NearTrigger;   // relay of the player-proximity volume
  rt::LayerSet AICast;                   // where the sight and wander rays stop

  float _speed = 0;        // walking speed, units per second; data, then the level's statistics
  float _attackDelay = 0;  // pause after each hit, seconds; 0 until the statistics apply
  rt::Ref<Attacker> _attacker;

  bool inSight = false;
  bool near = false;

  // The sight test: the player within kViewAngle of the forward direction, the ray to it clear up to the
  // player object itself, and the player inside the sight volume. No distance limit of its own.
  bool CanSee();
  // A wander destination: a whole number of cells along a random axis from the own cell's centre,
  // ending at least one cell short of the first obstacle; the own cell's centre when there is no room.
  rt::Vec3 FindRandomPlace();

 protected:
  void OnCreate() override;
  void OnStart() override;
  // Copies the level's statistics into this zombie's own components.
  virtual void ApplyParameters();
  // What both zombie kinds copy from a record of their statistics (the records are of two types with the
  // same fields).
  template <class Setting>
  void ApplySetting(const Setting& s) {
    ApplyStatistics(s.speed, s.damage, s.attackDelay, s.health);
  }

 private:
  rt::Routine SuperRoutine();
  rt::Routine AttackRoutine();
  rt::Routine WalkRoutine(rt::Ref<rt::SceneObject> target, float timer);
  rt::Routine WalkRoutine(rt::Vec3 target, float timer);
  // One frame's step towards `target` on the floor at walking speed.
  void StepTowards(rt::Vec3 target);
  void SubscribeTriggers();
  void ApplyStatistics(float speed, int damage, int attackDelay, int health);

  rt::Ref<CharacterAxisController> _controller;
};

}  // namespace gridblast

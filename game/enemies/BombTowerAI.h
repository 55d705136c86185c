#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace rt {
class Animator;
class Template;
}  // namespace rt

namespace gridblast {

class TriggerHandler;

// The stationary enemy that lobs bombs. It always turns to face the player; while the player is in its
// sight range it takes up a bomb at its spawn point, holds it half a second, lets it fly to the centre
// of the player's cell and waits before the next. The bomb burns from the moment it is taken up.
class BombTowerAI : public rt::Component {
 public:
  static constexpr const char* Attack = "Attack";
  static constexpr float kTurnSpeed = 120.0f;  // degrees per second
  static constexpr float kHoldTime = 0.5f;

  rt::Ref<TriggerHandler> SightTrigger;
  rt::Ref<rt::SceneObject> bombSpawnPoint;  // where a bomb is made and held
  rt::Template* bomb = nullptr;             // the bomb thrown
  rt::Template* targetMark = nullptr;       // shown on the landing cell until the bomb is gone
  rt::RoutineHandle throwBombRoutine;       // the throw cycle started last
  float _attackDelay = 0;                   // wait after each release, seconds
  int _damage = 0;                          // given to each bomb at its release
  rt::Ref<rt::Animator> _animator;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  virtual void ApplyParameters();

 private:
  void SubscribeTriggers();
  rt::Routine ThrowBombRoutine();
  // Detaches the held bomb and sends it to the player's cell; false without a player.
  bool Release(rt::SceneObject& held);
};

}  // namespace gridblast

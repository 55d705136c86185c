#pragma once
#include "game/tutorials/BombSpotLesson.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

class OneKeyController;
class TriggerHandler;

// The first level's three lessons, one after the other, each with its own hint: walk for a moment,
// plant a bomb on the marked spot, run to the portal. It only shows and hides objects, listens to the
// touch controller and the spot, and switches the player's bomb placer.
class FirstTutorial : public rt::Component {
 public:
  static constexpr float kWalkSeconds = 1.0f;
  static constexpr float kRunHintSeconds = 3.0f;

  rt::Ref<rt::SceneObject> part1;  // the walking hint
  rt::Ref<rt::SceneObject> part2;  // the bombing hint
  rt::Ref<rt::SceneObject> part3;  // the run-to-the-portal hint
  rt::Ref<OneKeyController> controller;
  rt::Ref<TriggerHandler> bombPlace;  // the relay on the marked spot; its object shows the spot
  rt::Ref<rt::SceneObject> arrow;     // points at the spot

  float moveTime = 0;  // walking still required, seconds
  BombSpotLesson lesson;

 protected:
  void OnStart() override;

 private:
  rt::Routine Lessons();
  rt::Routine WalkingLesson();
};

}  // namespace gridblast

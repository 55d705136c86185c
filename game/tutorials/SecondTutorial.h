#pragma once
#include "game/tutorials/BombSpotLesson.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

class OneKeyController;
class TriggerHandler;

// The second level's lessons: the bombing lesson again (walking is free from the start), then the
// hint to run to the portal.
class SecondTutorial : public rt::Component {
 public:
  static constexpr float kRunHintSeconds = 3.0f;

  rt::Ref<rt::SceneObject> part1;  // the bombing hint
  rt::Ref<rt::SceneObject> part2;  // the run-to-the-portal hint
  rt::Ref<TriggerHandler> bombPlace;
  rt::Ref<rt::SceneObject> arrow;
  rt::Ref<OneKeyController> controller;

  BombSpotLesson lesson;

 protected:
  void OnStart() override;

 private:
  rt::Routine Lessons();
};

}  // namespace gridblast

#include "game/tutorials/FirstTutorial.h"

#include <glm/geometric.hpp>

#include "game/foundation/TriggerHandler.h"
#include "game/player/OneKeyController.h"
#include "game/tutorials/TutorialSteps.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Time.h"

namespace gridblast {
namespace {
// Below this squared length a drag counts as no input.
constexpr float kStill = 9.9999994e-11f;
}  // namespace

void FirstTutorial::OnStart() {
  StartRoutine(Lessons());
}

rt::Routine FirstTutorial::Lessons() {
  // No bomb before the bombing lesson, nor anywhere but on the spot during it.
  if (bombPlace) BombSpotLesson::EnablePlacer(false);
  if (part1) co_await WalkingLesson();
  if (bombPlace)
    co_await lesson.Teach(bombPlace, controller, part2, arrow, BombSpotLesson::HideOrder::SpotThenArrow);
  if (part3) co_await ShowFor(part3, kRunHintSeconds);
}

rt::Routine FirstTutorial::WalkingLesson() {
  Show(part1, true);
  moveTime = kWalkSeconds;
  // Only frames with input count: the controller reports a velocity every frame, zero standing still.
  rt::Ref<FirstTutorial> self = SelfAs<FirstTutorial>();
  rt::Subscription drag;
  if (OneKeyController* c = controller.Get())
    drag = c->OnPointerDrag.Subscribe([self](rt::Vec2 v) {
      if (FirstTutorial* t = self.Get(); t && glm::dot(v, v) >= kStill) t->moveTime -= rt::Time::DeltaTime();
    });
  while (moveTime >= 0) co_await rt::NextFrame{};
  drag.Reset();
  Show(part1, false);
}

RT_COMPONENT(FirstTutorial) {
  f.Field("part1", &FirstTutorial::part1);
  f.Field("part2", &FirstTutorial::part2);
  f.Field("part3", &FirstTutorial::part3);
  f.Field("controller", &FirstTutorial::controller);
  f.Field("bombPlace", &FirstTutorial::bombPlace);
  f.Field("arrow", &FirstTutorial::arrow);
}

}  // namespace gridblast

#include "game/tutorials/SecondTutorial.h"

#include "game/foundation/TriggerHandler.h"
#include "game/player/OneKeyController.h"
#include "game/tutorials/TutorialSteps.h"
#include "runtime/content/Reflect.h"

namespace gridblast {

void SecondTutorial::OnStart() {
  StartRoutine(Lessons());
}

rt::Routine SecondTutorial::Lessons() {
  if (bombPlace) BombSpotLesson::EnablePlacer(false);
  if (bombPlace) co_await BombingLesson();
  if (part2) co_await ShowFor(part2, kRunHintSeconds);
}

rt::Routine SecondTutorial::BombingLesson() {
  TriggerHandler* spot = bombPlace.Get();
  if (!spot) co_return;
  lesson.Start(*spot, controller.Get());
  rt::Ref<rt::SceneObject> spotObject = spot->Object().Self();
  Show(spotObject, true);
  Show(arrow, true);
  Show(part1, true);
  while (!lesson.placedBomb) co_await rt::NextFrame{};
  // Unlike the first tutorial, the arrow goes before the spot.
  Show(part1, false);
  Show(arrow, false);
  Show(spotObject, false);
  lesson.Stop();
}

RT_COMPONENT(SecondTutorial) {
  f.Field("part1", &SecondTutorial::part1);
  f.Field("part2", &SecondTutorial::part2);
  f.Field("bombPlace", &SecondTutorial::bombPlace);
  f.Field("arrow", &SecondTutorial::arrow);
  f.Field("controller", &SecondTutorial::controller);
}

}  // namespace gridblast

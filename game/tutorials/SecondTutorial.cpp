/*
 * Starts one routine that runs the bombing lesson and then a timed hint, the second waiting for
 * the first, and skips either one when its object is not set.
 */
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
  // Switched off up front, since Teach changes the placer only when something enters or leaves the
  // spot.
  if (bombPlace) BombSpotLesson::EnablePlacer(false);
  if (bombPlace)
    co_await lesson.Teach(bombPlace, controller, part1, arrow, BombSpotLesson::HideOrder::ArrowThenSpot);
  if (part2) co_await ShowFor(part2, kRunHintSeconds);
}

RT_COMPONENT(SecondTutorial) {
  f.Field("part1", &SecondTutorial::part1);
  f.Field("part2", &SecondTutorial::part2);
  f.Field("bombPlace", &SecondTutorial::bombPlace);
  f.Field("arrow", &SecondTutorial::arrow);
  f.Field("controller", &SecondTutorial::controller);
}

}  // namespace gridblast

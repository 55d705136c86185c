/*
 * Runs a lesson that ends when a bomb request arrives while the marked spot counts as occupied.
 * Teach subscribes through Start, shows the objects and then checks placedBomb once per frame. The
 * trigger callbacks keep rightPlace up to date, the action callback reads it, and Stop ends all
 * three subscriptions.
 */
#include "game/tutorials/BombSpotLesson.h"

#include "game/bombs/BombPaster.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/foundation/TriggerHandler.h"
#include "game/player/OneKeyController.h"
#include "game/tutorials/TutorialSteps.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

void BombSpotLesson::EnablePlacer(bool enabled) {
  if (rt::SceneObject* player = SingletonPlayer::Instance())
    if (auto* placer = player->GetComponent<BombPaster>()) placer->SetEnabled(enabled);
}

void BombSpotLesson::Start(TriggerHandler& spot, OneKeyController* controller) {
  rightPlace = false;
  placedBomb = false;
  // Whatever enters or leaves counts, not only the player.
  enter_ = spot.OnEnter.Subscribe([this](rt::Collider&) {
    EnablePlacer(true);
    rightPlace = true;
  });
  exit_ = spot.OnExit.Subscribe([this](rt::Collider&) {
    EnablePlacer(false);
    rightPlace = false;
  });
  if (controller)
    action_ = controller->OnAction.Subscribe([this](bool) {
      // Leaving the spot does not clear placedBomb, so a request is still seen at the next check
      // even if the spot empties in between.
      if (rightPlace) placedBomb = true;
    });
}

rt::Routine BombSpotLesson::Teach(rt::Ref<TriggerHandler> spot, rt::Ref<OneKeyController> controller,
                                  rt::Ref<rt::SceneObject> hint, rt::Ref<rt::SceneObject> arrow,
                                  HideOrder order) {
  TriggerHandler* relay = spot.Get();
  if (!relay) co_return;
  Start(*relay, controller.Get());
  // Held as a Ref because the wait below spans frames in which the object may go away; the raw
  // relay pointer is not used after it.
  rt::Ref<rt::SceneObject> marked = relay->Object().Self();
  Show(marked, true);
  Show(arrow, true);
  Show(hint, true);
  while (!placedBomb) co_await rt::NextFrame{};
  Show(hint, false);
  if (order == HideOrder::SpotThenArrow) {
    Show(marked, false);
    Show(arrow, false);
  } else {
    Show(arrow, false);
    Show(marked, false);
  }
  Stop();
}

void BombSpotLesson::Stop() {
  enter_.Reset();
  exit_.Reset();
  action_.Reset();
}

}  // namespace gridblast

#pragma once
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

class OneKeyController;
class TriggerHandler;

// The bombing lesson both tutorials share: the player's bomb placer works only while something stands
// on the marked spot, and the lesson is over once a bomb is asked for there (whether or not one was
// placed: the touch controller's own bomb action has run before this one hears the request).
class BombSpotLesson {
 public:
  BombSpotLesson() = default;
  BombSpotLesson(const BombSpotLesson&) = delete;
  BombSpotLesson& operator=(const BombSpotLesson&) = delete;

  // The player's bomb placer on or off (nothing without a player or a placer).
  static void EnablePlacer(bool enabled);

  // Which of the two goes first when the lesson is over.
  enum class HideOrder { SpotThenArrow, ArrowThenSpot };

  // The whole lesson: listen, show the spot, the arrow and the hint, wait for a bomb asked for on the
  // spot, then hide the hint and the spot and the arrow in `order`, and stop listening.
  rt::Routine Teach(rt::Ref<TriggerHandler> spot, rt::Ref<OneKeyController> controller,
                    rt::Ref<rt::SceneObject> hint, rt::Ref<rt::SceneObject> arrow, HideOrder order);

  // Starts listening to the spot's relay and to the controller's bomb requests.
  void Start(TriggerHandler& spot, OneKeyController* controller);
  // Stops listening (also when the spot or the controller is gone already).
  void Stop();

  bool rightPlace = false;  // something is inside the spot
  bool placedBomb = false;  // a bomb was asked for while something was inside

 private:
  rt::Subscription enter_, exit_, action_;
};

}  // namespace gridblast

#pragma once
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace rt {
class Collider;
}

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
  ~BombSpotLesson() { Stop(); }

  // The player's bomb placer on or off (nothing without a player or a placer).
  static void EnablePlacer(bool enabled);

  // Starts listening to the spot's relay and to the controller's bomb requests.
  void Start(TriggerHandler& spot, OneKeyController* controller);
  // Stops listening (also when the spot or the controller is gone already).
  void Stop();

  bool rightPlace = false;  // something is inside the spot
  bool placedBomb = false;  // a bomb was asked for while something was inside

 private:
  rt::Ref<TriggerHandler> spot_;
  rt::Ref<OneKeyController> controller_;
  rt::Event<rt::Collider&>::Token enter_ = 0, exit_ = 0;
  rt::Event<bool>::Token action_ = 0;
};

}  // namespace gridblast

#pragma once
#include "runtime/core/Component.h"

namespace rt {
class Collider;
class SceneObject;
}  // namespace rt

namespace gridblast {

// A pick-up on the floor. The player takes it by touching it (through the trigger relay on the same
// object); once every enemy of the level is dead, disabling it gives it to the player as well, which
// is how the round collects what is left on the floor when it is won.
class Bonus : public rt::Component {
 public:
  bool applied = false;  // the bonus has been given

  // Gives the bonus to `target` and removes the bonus.
  virtual void ApplyBonus(rt::SceneObject& target) = 0;

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnTouch(rt::Collider& other);
};

}  // namespace gridblast

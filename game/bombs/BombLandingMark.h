#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

// Marks the cell a thrown bomb is coming down on, pulsing faster as its fuse burns, and goes with the
// bomb: a player sees where not to stand before the bomb lands.
class BombLandingMark : public rt::Component {
 public:
  rt::Ref<rt::SceneObject> bomb;  // set by the thrower

 protected:
  void OnUpdate() override;

 private:
  float time_ = 0;
};

}  // namespace gridblast

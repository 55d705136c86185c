#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

// Marks the player's scene object, through which enemies, bonuses, controls and tutorials reach the
// player's components.
class SingletonPlayer : public rt::Component {
 public:
  // The player registered last; nullptr before any, or once that object is gone (after a level load,
  // until the new level's player replaces it).
  static rt::SceneObject* Instance() { return instance.Get(); }

 protected:
  void OnCreate() override { instance = Object().Self(); }

 private:
  static rt::Ref<rt::SceneObject> instance;
};

}  // namespace gridblast

#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class Canvas;
}

namespace gridblast {

// Marks the level's user-interface canvas; floating health bars attach themselves under it.
class SingletonCanvas : public rt::Component {
 public:
  // The canvas on the object registered last; nullptr before any, or once it is gone (after a level
  // load, until the new level's canvas replaces it).
  static rt::Canvas* Instance() { return instance.Get(); }

 protected:
  void OnCreate() override;

 private:
  static rt::Ref<rt::Canvas> instance;
};

}  // namespace gridblast

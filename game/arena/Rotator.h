#pragma once
#include "runtime/core/Component.h"

namespace gridblast {

// Spins its object about its own up axis with game time (a pause stops it).
class Rotator : public rt::Component {
 public:
  float speed = 90;  // degrees per second

 protected:
  void OnUpdate() override;
};

}  // namespace gridblast

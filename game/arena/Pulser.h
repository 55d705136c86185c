#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Types.h"

namespace gridblast {

// Makes its object throb: the local scale it had at its first frame, times 1 + amplitude · sin, per
// axis, `frequency` times a second of game time (a pause holds it). Looks only.
class Pulser : public rt::Component {
 public:
  rt::Vec3 amplitude{0.1f, 0.1f, 0.1f};  // fraction of the first scale, per axis
  float frequency = 1;                   // throbs per second
  float phase = 0;                       // 0..1: where in the throb the object starts

  // The scale factor, per axis, `seconds` after the first frame.
  rt::Vec3 FactorAt(float seconds) const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  rt::Vec3 base_{1, 1, 1};
  float elapsed_ = 0;
};

}  // namespace gridblast

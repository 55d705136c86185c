#pragma once
#include "game/arena/FlightLock.h"
#include "runtime/core/Component.h"
#include "runtime/core/Curve.h"
#include "runtime/core/Types.h"

namespace gridblast {

// A catapult's throw of one object: for one second the object flies along a high arc to `targetPos`,
// with its walking, bomb placing and frog behaviour switched off; at the landing they are switched on
// and this component removes itself. An object caught twice (already in flight, or by two of its
// colliders) flies once.
class CatapultAffection : public rt::Component {
 public:
  static constexpr float height = 4.0f;   // world height the arc passes, level, at mid-flight
  static constexpr float allTime = 1.0f;  // flight time, seconds
  static constexpr float kSamePosition = 0.00001f;

  rt::Vec3 targetPos{0};  // written by the catapult right after adding the component
  rt::Curve curve;
  float time = 0;
  rt::Vec3 start{0};
  FlightLock lock;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool flying_ = false;
  bool leaving_ = false;
};

}  // namespace gridblast

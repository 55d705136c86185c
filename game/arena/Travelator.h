#pragma once
#include <typeindex>
#include <vector>

#include "runtime/core/Component.h"

namespace rt {
class Collider;
}

namespace gridblast {

// A moving walkway: whatever enters its trigger volume (ghosts excepted) is carried along its forward
// direction at `speed` and drawn towards its centre line, for as long as it stays in. The carrying
// itself is done by the TravelatorAffection of the carried object, to which this walkway adds itself.
class Travelator : public rt::Component {
 public:
  float speed = 0;  // units per second along the forward direction; negative carries backwards
  // Objects that carry a component of one of these types are never carried (floating enemies).
  std::vector<std::type_index> _ignoredByTravelator;

  Travelator();

  // False for an object that carries an ignored component type.
  bool IsAffected(const rt::Collider& collider) const;

 protected:
  void OnStart() override;

 private:
  void OnEnter(rt::Collider& collider);
  void OnExit(rt::Collider& collider);
};

}  // namespace gridblast

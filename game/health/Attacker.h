#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Types.h"

namespace rt {
class Template;
}

namespace gridblast {

// The melee hit of the walking enemies: damages every Health within one unit of the attacker,
// whatever it faces.
class Attacker : public rt::Component {
 public:
  static constexpr float kReach = 1.0f;

  int damage = 1;                  // taken from each victim per hit
  rt::Template* effect = nullptr;  // made on the attacker's grid cell when a hit finds anything
  rt::LayerSet hitMask;            // the layers a hit can reach

  void Attack();
  // The same hit; true when at least one Health was damaged.
  bool TryAttack();
};

}  // namespace gridblast

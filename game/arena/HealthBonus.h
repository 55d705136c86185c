#pragma once
#include <string>

#include "game/arena/Bonus.h"

namespace gridblast {

// Restores a share of the target's maximum hit points.
class HealthBonus : public Bonus {
 public:
  float healthPercent = 0.25f;  // 0..1 of the maximum

  void ApplyBonus(rt::SceneObject& target) override;

  // Refuses a share outside 0..1.
  bool Validate(std::string& error) const override;
};

}  // namespace gridblast

#pragma once
#include <string>

#include "game/arena/Bonus.h"

namespace gridblast {

// Adds a random number of coins, minAmount to maxAmount both included, to the wallet.
class MoneyBonus : public Bonus {
 public:
  int minAmount = 3;
  int maxAmount = 5;

  // The target is not used: the coins go to the wallet.
  void ApplyBonus(rt::SceneObject& target) override;

  // Refuses a maximum below the minimum.
  bool Validate(std::string& error) const override;
};

}  // namespace gridblast

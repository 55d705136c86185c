#pragma once
#include <vector>

#include "game/arena/BonusSettings.h"
#include "runtime/core/Component.h"

namespace gridblast {

// Rolls its drop table at every death of its object's health and leaves at most one bonus where the
// object stood.
class BonusSpawner : public rt::Component {
 public:
  BonusSettings* bonusSettings = nullptr;

  // The cumulative table of bonusSettings (empty without one).
  const std::vector<BonusSettings::Entry>& ChanseBonus() const;
  // One roll.
  void Spawn();

 protected:
  void OnStart() override;
};

}  // namespace gridblast

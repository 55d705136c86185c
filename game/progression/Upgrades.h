#pragma once
#include "runtime/core/Component.h"

namespace gridblast {

class BombSettings;
class CharacterSettings;

// Simple fixed-price upgrades of the shared settings assets, for controls wired in data. What they
// change lasts for the rest of the run and is not stored.
class Upgrades : public rt::Component {
 public:
  static constexpr int kHealthPrice = 50;
  static constexpr int kDamagePrice = 50;
  static constexpr int kDistancePrice = 100;

  BombSettings* bombSettings = nullptr;
  CharacterSettings* playerSettings = nullptr;

  // Each does nothing when the wallet holds less than its price (or the asset it raises is missing).
  void HealthUpgrade();    // the shown health figure +10
  void DamageUpgrade();    // the bomb settings' damage +10
  void DistanceUpgrade();  // the bomb settings' explosion distance +1
};

}  // namespace gridblast

#pragma once
#include "runtime/content/SettingsAsset.h"
#include "runtime/core/Event.h"

namespace gridblast {

// The wallet. The coins live only in the stored settings under "Coins" and are read afresh on every
// access; the asset carries the two events that tell the game about every change.
class PlayerData : public rt::SettingsAsset {
 public:
  static constexpr const char* kResourcePath = "Settings/PlayerData";

  // The wallet asset, loaded from kResourcePath on first use and then held for the whole run.
  static PlayerData* Instance();

  // After every write of Coins: first the new total, then the change (negative when coins are spent).
  rt::Event<int> OnCrystalsUpdate;
  rt::Event<int> OnCrystalsChanged;

  int Coins() const;
  // No bounds: callers check that a price is affordable before they subtract it.
  void SetCoins(int value);

 private:
  static PlayerData* instance;
};

}  // namespace gridblast

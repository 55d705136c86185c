#include "game/progression/Upgrades.h"

#include "game/foundation/BombSettings.h"
#include "game/foundation/CharacterSettings.h"
#include "game/foundation/PlayerData.h"
#include "runtime/content/Reflect.h"

namespace gridblast {
namespace {

// Raises something for `price` coins: nothing at all when the wallet holds less; the raise comes first,
// then the wallet is charged.
template <class Raise>
void BuyFor(int price, Raise raise) {
  PlayerData* wallet = PlayerData::Instance();
  if (!wallet || wallet->Coins() < price) return;
  raise();
  wallet->SetCoins(wallet->Coins() - price);
}

}  // namespace

void Upgrades::HealthUpgrade() {
  if (!playerSettings) return;
  // Through the property, which announces the change to the health label.
  BuyFor(kHealthPrice, [this] { playerSettings->SetHealth(playerSettings->Health() + 10); });
}

void Upgrades::DamageUpgrade() {
  if (!bombSettings) return;
  BuyFor(kDamagePrice, [this] { bombSettings->damage += 10; });
}

void Upgrades::DistanceUpgrade() {
  if (!bombSettings) return;
  BuyFor(kDistancePrice, [this] { bombSettings->explosionDistance += 1.0f; });
}

RT_COMPONENT(Upgrades) {
  f.Field("bombSettings", &Upgrades::bombSettings);
  f.Field("playerSettings", &Upgrades::playerSettings);
  f.Operation("HealthUpgrade", &Upgrades::HealthUpgrade);
  f.Operation("DamageUpgrade", &Upgrades::DamageUpgrade);
  f.Operation("DistanceUpgrade", &Upgrades::DistanceUpgrade);
}

}  // namespace gridblast

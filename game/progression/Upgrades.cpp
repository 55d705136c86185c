#include "game/progression/Upgrades.h"

#include "game/foundation/BombSettings.h"
#include "game/foundation/CharacterSettings.h"
#include "game/foundation/PlayerData.h"
#include "runtime/content/Reflect.h"

namespace gridblast {
namespace {

// The wallet when it holds at least `price`, else nullptr.
PlayerData* WalletWith(int price) {
  PlayerData* wallet = PlayerData::Instance();
  return wallet && wallet->Coins() >= price ? wallet : nullptr;
}

void Charge(PlayerData& wallet, int price) {
  wallet.SetCoins(wallet.Coins() - price);
}

}  // namespace

void Upgrades::HealthUpgrade() {
  if (!playerSettings) return;
  PlayerData* wallet = WalletWith(kHealthPrice);
  if (!wallet) return;
  // Through the property, which announces the change to the health label.
  playerSettings->SetHealth(playerSettings->Health() + 10);
  Charge(*wallet, kHealthPrice);
}

void Upgrades::DamageUpgrade() {
  if (!bombSettings) return;
  PlayerData* wallet = WalletWith(kDamagePrice);
  if (!wallet) return;
  bombSettings->damage += 10;
  Charge(*wallet, kDamagePrice);
}

void Upgrades::DistanceUpgrade() {
  if (!bombSettings) return;
  PlayerData* wallet = WalletWith(kDistancePrice);
  if (!wallet) return;
  bombSettings->explosionDistance += 1.0f;
  Charge(*wallet, kDistancePrice);
}

RT_COMPONENT(Upgrades) {
  f.Field("bombSettings", &Upgrades::bombSettings);
  f.Field("playerSettings", &Upgrades::playerSettings);
  f.Operation("HealthUpgrade", &Upgrades::HealthUpgrade);
  f.Operation("DamageUpgrade", &Upgrades::DamageUpgrade);
  f.Operation("DistanceUpgrade", &Upgrades::DistanceUpgrade);
}

}  // namespace gridblast

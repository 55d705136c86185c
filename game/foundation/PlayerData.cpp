/*
 * Loads the wallet asset on demand and turns each write of the coin count into a store update
 * followed by two events.
 */
#include "game/foundation/PlayerData.h"

#include <cstdint>

#include "runtime/content/Content.h"
#include "runtime/content/Reflect.h"
#include "runtime/storage/StoredSettings.h"

namespace gridblast {
namespace {
constexpr const char* kCoinsKey = "Coins";
}

PlayerData* PlayerData::instance = nullptr;

PlayerData* PlayerData::Instance() {
  if (!instance) instance = rt::Content::Load<PlayerData>(kResourcePath);
  return instance;
}

int PlayerData::Coins() const {
  return rt::StoredSettings::GetInt(kCoinsKey, 0);
}

void PlayerData::SetCoins(int value) {
  // Read before the write, because the change is computed from the old total: going from 50 to 20
  // sends 20, then -30.
  int previous = rt::StoredSettings::GetInt(kCoinsKey, 0);
  rt::StoredSettings::SetInt(kCoinsKey, value);
  OnCrystalsUpdate.Invoke(value);
  // Wraps instead of overflowing, like the stored 32-bit value itself.
  OnCrystalsChanged.Invoke(
      static_cast<int>(static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(previous)));
}

RT_ASSET(PlayerData) {}

}  // namespace gridblast

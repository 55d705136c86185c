#include "game/progression/UpgradeConfig.h"

#include <cstdint>
#include <type_traits>

#include "game/foundation/PlayerData.h"
#include "runtime/storage/StoredSettings.h"

namespace gridblast {
namespace {

// Whole-number upgrade arithmetic wraps like 32-bit integers instead of overflowing: levels are
// stored unchecked, so any number may come back.
int Linear(int start, int level, int step) {
  return static_cast<int>(static_cast<std::int64_t>(start) + static_cast<std::int64_t>(level) * step);
}

// The four records, created together and in this order on first use of any of them.
struct Records {
  UpgradeConfig::IntUpgrade healthUpgrade{25, 150, 25, 25, "HealthUpgrade"};
  UpgradeConfig::IntUpgrade enlargeAreaUpgrade{1, 3, 200, 500, "EnlargeAreaUpgrade"};
  UpgradeConfig::IntUpgrade powerUpgrade{25, 50, 25, 25, "PowerUpgrade"};
  UpgradeConfig::FloatUpgrade moneyUpgrade{0.05f, 0.0f, 25, 25, "MoneyUpgrade"};
};

Records& All() {
  static Records records;
  return records;
}

// Exactly the price is enough. Without a wallet nothing can be bought.
bool CanPay(int price) {
  PlayerData* wallet = PlayerData::Instance();
  return wallet && wallet->Coins() >= price;
}

// The wallet announces the new total and the change itself.
void Pay(int price) {
  PlayerData* wallet = PlayerData::Instance();
  wallet->SetCoins(
      static_cast<int>(static_cast<std::uint32_t>(wallet->Coins()) - static_cast<std::uint32_t>(price)));
}

int NextLevel(int level) {
  return static_cast<int>(static_cast<std::uint32_t>(level) + 1u);
}

}  // namespace

// --- Record ---

template <class V>
UpgradeConfig::Record<V>::Record(V adsValue, V startValue, int startPrice, int adsPrice,
                                 const std::string& parameterName)
    : _adsValue(adsValue),
      _startValue(startValue),
      _startPrice(startPrice),
      _adsPrice(adsPrice),
      _parameterName(parameterName + "Level") {}

template <class V>
int UpgradeConfig::Record<V>::Level() const {
  return rt::StoredSettings::GetInt(_parameterName, 0);
}
template <class V>
void UpgradeConfig::Record<V>::SetLevel(int level) {
  rt::StoredSettings::SetInt(_parameterName, level);
}

template <class V>
V UpgradeConfig::Record<V>::Value() const {
  if constexpr (std::is_same_v<V, int>) {
    return Linear(_startValue, Level(), _adsValue);
  } else {
    // Kept in 32-bit floats on purpose: level 3 reads 0.15000000596, not 0.15.
    V product = _adsValue * static_cast<V>(Level());
    return _startValue + product;
  }
}

template <class V>
int UpgradeConfig::Record<V>::Price() const {
  return Linear(_startPrice, Level(), _adsPrice);
}

template <class V>
void UpgradeConfig::Record<V>::LevelUp() {
  SetLevel(NextLevel(Level()));
  OnChangeValue.Invoke(Value());
}

template <class V>
void UpgradeConfig::Record<V>::BuyLevelUp() {
  // The price paid is that of the level held before the purchase.
  int price = Price();
  if (!CanPay(price)) return;
  SetLevel(NextLevel(Level()));
  Pay(price);
  OnChangeValue.Invoke(Value());
}

template class UpgradeConfig::Record<int>;
template class UpgradeConfig::Record<float>;

// --- UpgradeConfig ---

UpgradeConfig::IntUpgrade& UpgradeConfig::HealthUpgrade() {
  return All().healthUpgrade;
}
UpgradeConfig::IntUpgrade& UpgradeConfig::EnlargeAreaUpgrade() {
  return All().enlargeAreaUpgrade;
}
UpgradeConfig::IntUpgrade& UpgradeConfig::PowerUpgrade() {
  return All().powerUpgrade;
}
UpgradeConfig::FloatUpgrade& UpgradeConfig::MoneyUpgrade() {
  return All().moneyUpgrade;
}

void UpgradeConfig::SetAllDirty() {
  // Level -1 first, so that the free level up lands every upgrade on 0 and announces its start value.
  HealthUpgrade().SetLevel(-1);
  EnlargeAreaUpgrade().SetLevel(-1);
  PowerUpgrade().SetLevel(-1);
  MoneyUpgrade().SetLevel(-1);
  HealthUpgrade().LevelUp();
  EnlargeAreaUpgrade().LevelUp();
  PowerUpgrade().LevelUp();
  MoneyUpgrade().LevelUp();
}

}  // namespace gridblast

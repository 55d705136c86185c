/*
 * Pays a random amount into the wallet and then destroys the bonus object, which goes even when
 * there is no wallet to pay.
 */
#include "game/arena/MoneyBonus.h"

#include <fmt/format.h>

#include "game/foundation/PlayerData.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"

namespace gridblast {

void MoneyBonus::ApplyBonus(rt::SceneObject&) {
  // The upper bound of the integer range is exclusive, hence the added 1: amounts 3 to 5 are drawn
  // from Range(3, 6).
  if (PlayerData* wallet = PlayerData::Instance())
    wallet->SetCoins(wallet->Coins() + rt::Random::Range(minAmount, maxAmount + 1));
  Object().Owner().Destroy(Object());
}

bool MoneyBonus::Validate(std::string& error) const {
  // Equal amounts are allowed and give a fixed payout.
  if (maxAmount >= minAmount) return true;
  error = fmt::format("maxAmount: {} is below minAmount {}", maxAmount, minAmount);
  return false;
}

RT_COMPONENT(MoneyBonus) {
  f.Base<Bonus>();
  f.Field("minAmount", &MoneyBonus::minAmount);
  f.Field("maxAmount", &MoneyBonus::maxAmount);
}

}  // namespace gridblast

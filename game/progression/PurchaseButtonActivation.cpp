/*
 * Makes a button pressable according to the wallet's total: enabling applies the present total and
 * subscribes to later changes, which run the same method until disabling.
 */
#include "game/progression/PurchaseButtonActivation.h"

#include <string>

#include "game/foundation/PlayerData.h"
#include "runtime/content/Reflect.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace gridblast {

void PurchaseButtonActivation::OnCreate() {
  button = GetComponentRef<rt::Button>();
}

void PurchaseButtonActivation::OnEnable() {
  PlayerData* wallet = PlayerData::Instance();
  if (!wallet) return;
  // The total may have changed while this was disabled and not listening, so it is applied at
  // once.
  SetInteractionState(wallet->Coins());
  wallet_ = wallet->OnCrystalsUpdate.Subscribe(this, &PurchaseButtonActivation::SetInteractionState);
}

void PurchaseButtonActivation::OnDisable() {
  wallet_.Reset();
}

void PurchaseButtonActivation::SetInteractionState(int money) {
  if (rt::Text* label = priceText.Get()) label->SetText(std::to_string(moneyAmountToActivate));
  // A total equal to the amount is enough.
  if (rt::Button* b = button.Get()) b->SetInteractable(money >= moneyAmountToActivate);
}

RT_COMPONENT(PurchaseButtonActivation) {
  f.Field("moneyAmountToActivate", &PurchaseButtonActivation::moneyAmountToActivate);
  f.Field("priceText", &PurchaseButtonActivation::priceText);
}

}  // namespace gridblast

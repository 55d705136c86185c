/*
 * Runs the shared part of a shop button, while subclasses supply the price test, the purchase and
 * the label values. Enabling and each wallet update lead to SolveInteraction, which sets whether
 * the button can be pressed and redraws its labels. A press only calls ApplyBonus and refreshes
 * nothing itself, so new labels wait for the next wallet update or enabling.
 */
#include "game/progression/UpgradeButton.h"

#include <cstdint>

#include "game/foundation/PlayerData.h"
#include "runtime/content/Reflect.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace gridblast {
namespace {

void SetLabel(const rt::Ref<rt::Text>& label, const std::string& text) {
  if (rt::Text* t = label.Get()) t->SetText(text);
}

void SetShown(const rt::Ref<rt::SceneObject>& object, bool shown) {
  if (rt::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// The click subscription lasts from the start to destruction, unlike the wallet's, so hiding and
// showing the shop does not subscribe to the click again.
void UpgradeButton::OnStart() {
  if (auto* button = GetComponent<rt::Button>())
    click_ = button->onClick.Subscribe([this] { OnPressButton(); });
}

void UpgradeButton::OnEnable() {
  PlayerData* wallet = PlayerData::Instance();
  if (!wallet) return;
  wallet_ = wallet->OnCrystalsUpdate.Subscribe(this, &UpgradeButton::SolveInteraction);
  SolveInteraction(wallet->Coins());
}

void UpgradeButton::OnDisable() {
  wallet_.Reset();
}

void UpgradeButton::OnDestroy() {
  click_.Reset();
}

void UpgradeButton::SolveInteraction(int money) {
  SetInteractable(EnoughMoney(money));
  UpdatePriceText();
  SetShown(coinPrice, true);
  SetShown(adPrice, false);
}

void UpgradeButton::SetInteractable(bool value) {
  if (auto* button = GetComponent<rt::Button>()) button->SetInteractable(value);
  SetShown(hint, value);
}

void UpgradeButton::OnPressButton() {
  ApplyBonus();
}

void UpgradeButton::FillLabels(const std::string& increase, int price, const char* levelPrefix,
                               int currentLevel) {
  SetLabel(infoText, "+ " + increase + " " + afterText);
  SetLabel(priceText, std::to_string(price));
  // Adding in unsigned arithmetic avoids signed overflow, which is undefined: level 4 shows 5, and
  // 2147483647 wraps to -2147483648.
  int next = static_cast<int>(static_cast<std::uint32_t>(currentLevel) + 1u);
  SetLabel(level, levelPrefix + std::to_string(next));
}

RT_COMPONENT(UpgradeButton) {
  f.Field("infoText", &UpgradeButton::infoText);
  f.Field("priceText", &UpgradeButton::priceText);
  f.Field("afterText", &UpgradeButton::afterText);
  f.Field("level", &UpgradeButton::level);
  f.Field("hint", &UpgradeButton::hint);
  f.Field("coinPrice", &UpgradeButton::coinPrice);
  f.Field("adPrice", &UpgradeButton::adPrice);
  f.Operation("OnPressButton", &UpgradeButton::OnPressButton);
}

}  // namespace gridblast

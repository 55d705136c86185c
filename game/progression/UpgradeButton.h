#pragma once
#include <string>

#include "game/progression/UpgradeConfig.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

namespace gridblast {

// One shop button for one upgrade: what one more level adds, its price and the number of the level a
// press would buy. It can be pressed only while the wallet holds the price, and it follows the wallet
// live while enabled; a hidden shop refreshes as soon as it shows again.
class UpgradeButton : public rt::Component {
 public:
  rt::Ref<rt::Text> infoText;
  rt::Ref<rt::Text> priceText;
  std::string afterText;  // the unit after the increase
  rt::Ref<rt::Text> level;
  rt::Ref<rt::SceneObject> hint;       // shown exactly while the button can be pressed
  rt::Ref<rt::SceneObject> coinPrice;  // shown on every refresh
  rt::Ref<rt::SceneObject> adPrice;    // hidden on every refresh

  virtual bool EnoughMoney(int money) = 0;
  virtual void ApplyBonus() = 0;
  virtual void UpdatePriceText() = 0;

  void SolveInteraction(int money);
  void SetInteractable(bool value);
  void OnPressButton();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The three labels: "+ " increase " " afterText; the price; the prefix and the level to buy.
  void FillLabels(const std::string& increase, int price, const char* levelPrefix, int currentLevel);

 private:
  rt::Subscription click_;
  rt::Subscription wallet_;
};

// The shop button of a whole-number upgrade (health, power, area): it sells the record Upgrade returns,
// shows the increase as a whole number and the level to buy after levelPrefix.
template <UpgradeConfig::IntUpgrade& (*Upgrade)()>
class IntUpgradeButton : public UpgradeButton {
 public:
  bool EnoughMoney(int money) override { return money >= Upgrade().Price(); }
  void ApplyBonus() override { Upgrade().BuyLevelUp(); }
  void UpdatePriceText() override {
    auto& upgrade = Upgrade();
    FillLabels(std::to_string(upgrade.AdsValue()), upgrade.Price(), levelPrefix, upgrade.Level());
  }

 protected:
  const char* levelPrefix = "LVL. ";
};

}  // namespace gridblast

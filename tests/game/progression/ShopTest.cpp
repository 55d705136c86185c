/*
 * Checks that the shop's buttons and labels follow the wallet. Each test calls OpenWith first,
 * because the panel does not exist before it, then changes the coins directly or by pressing a
 * button, and reads texts, visibility and press state back by path under "Shop". No frame runs
 * between a change and the checks after it, so the displays have to react to the change itself
 * rather than catch up on the next frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/PlayerData.h"
#include "game/progression/BombPowerUpgradeButton.h"
#include "game/progression/CrystallTextUpdater.h"
#include "game/progression/EnlargeAreaUpgradeButton.h"
#include "game/progression/HealthUpgradeButton.h"
#include "game/progression/MoneyMultiplierButton.h"
#include "game/progression/PurchaseButtonActivation.h"
#include "game/progression/UpgradeConfig.h"
#include "runtime/core/Runtime.h"
#include "runtime/storage/StoredSettings.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/PointerEventData.h"
#include "runtime/ui/Text.h"

namespace gridblast {
namespace {

// The shop panel built in code: the four upgrade buttons with their labels, hint and price displays,
// the coin counter, and a button that opens at a fixed amount. It is built hidden and then shown, as
// the round controller shows it.
class Shop : public ::testing::Test {
 protected:
  void SetUp() override {
    // Done before the wallet is fetched and again in TearDown, so that coins and upgrade levels
    // from one test do not carry into another.
    rt::StoredSettings::UseInMemory();
    wallet = PlayerData::Instance();
    ASSERT_NE(wallet, nullptr);
  }
  void TearDown() override { rt::StoredSettings::UseInMemory(); }

  // The coins are set before the panel exists, so the first labels come from the amount found on
  // opening, not from a change. The fields of the buttons are all filled in before the panel is
  // shown at the end.
  void OpenWith(int coins) {
    wallet->SetCoins(coins);
    panel = &runtime.CreateObject("Shop");
    panel->SetActive(false);
    AddUpgrade<HealthUpgradeButton>("Health", "HP");
    AddUpgrade<BombPowerUpgradeButton>("Power", "damage");
    AddUpgrade<EnlargeAreaUpgradeButton>("Area", "cells");
    AddUpgrade<MoneyMultiplierButton>("Money", "%");
    runtime.CreateObject("Coins", panel).AddComponent<rt::Text>();
    // The updater writes to the Text on its own object, so that Text is added first.
    runtime.Find("Shop/Coins")->AddComponent<CrystallTextUpdater>();
    rt::SceneObject& gift = runtime.CreateObject("Gift", panel);
    gift.AddComponent<rt::Button>();
    auto& activation = gift.AddComponent<PurchaseButtonActivation>();
    activation.moneyAmountToActivate = 25;
    activation.priceText = runtime.CreateObject("Price", &gift).AddComponent<rt::Text>().SelfAs<rt::Text>();
    panel->SetActive(true);
    // One frame passes before a test reads anything, so the components have started.
    runtime.Frame();
  }

  // B can be any button type with the fields set below. The unit lands after the amount in the
  // info label, so "HP" gives "+ 25 HP".
  template <class B>
  void AddUpgrade(const std::string& name, const std::string& unit) {
    rt::SceneObject& o = runtime.CreateObject(name, panel);
    o.AddComponent<rt::Button>();
    // The part's name becomes the last piece of the path the tests read, as in "Power/Info".
    auto label = [&](const char* part) {
      return runtime.CreateObject(part, &o).AddComponent<rt::Text>().SelfAs<rt::Text>();
    };
    auto& button = o.AddComponent<B>();
    button.infoText = label("Info");
    button.priceText = label("Price");
    button.level = label("Level");
    button.afterText = unit;
    button.hint = runtime.CreateObject("Hint", &o).Self();
    button.coinPrice = runtime.CreateObject("CoinPrice", &o).Self();
    button.adPrice = runtime.CreateObject("AdPrice", &o).Self();
  }

  std::string Text(const std::string& path) const {
    return runtime.Find("Shop/" + path)->GetComponent<rt::Text>()->text;
  }
  bool Pressable(const std::string& button) const {
    return runtime.Find("Shop/" + button)->GetComponent<rt::Button>()->IsInteractable();
  }
  bool Shown(const std::string& path) const { return runtime.Find("Shop/" + path)->ActiveSelf(); }
  // The click goes straight to the button without asking whether it is interactable, so refusing
  // it is left to the button and can be tested.
  void Press(const std::string& button) {
    runtime.Find("Shop/" + button)->GetComponent<rt::Button>()->OnPointerClick(rt::PointerEventData{});
  }

  rt::Runtime runtime;
  PlayerData* wallet = nullptr;
  rt::SceneObject* panel = nullptr;
};

// 24 is one coin short of the cheapest price, 25, so nothing can be bought. The labels count from
// one while the stored level counts from zero: level 0 reads "LVL. 1". The coin price stays
// visible even when it cannot be paid.
TEST_F(Shop, AFreshStoreWith24CoinsShowsEveryLabelAndRefusesThePowerButton) {
  OpenWith(24);

  EXPECT_FALSE(Pressable("Power"));
  EXPECT_FALSE(Shown("Power/Hint"));
  EXPECT_EQ(Text("Power/Info"), "+ 25 damage");
  EXPECT_EQ(Text("Power/Price"), "25");
  EXPECT_EQ(Text("Power/Level"), "LVL. 1");
  EXPECT_TRUE(Shown("Power/CoinPrice"));
  EXPECT_FALSE(Shown("Power/AdPrice"));

  EXPECT_EQ(Text("Health/Info"), "+ 25 HP");
  EXPECT_EQ(Text("Health/Price"), "25");
  EXPECT_EQ(Text("Health/Level"), "LVL. 1");
  EXPECT_EQ(Text("Area/Info"), "+ 1 cells");
  EXPECT_EQ(Text("Area/Price"), "200");
  EXPECT_EQ(Text("Area/Level"), "LVL 1");  // no full stop on this one
  EXPECT_EQ(Text("Money/Info"), "+ 5 %");  // 0.05 x 100 in 32-bit floats, shortest text
  EXPECT_EQ(Text("Money/Price"), "25");
  EXPECT_EQ(Text("Money/Level"), "LVL. 1");

  EXPECT_EQ(Text("Coins"), "24");
  EXPECT_FALSE(Pressable("Gift"));
  EXPECT_EQ(Text("Gift/Price"), "25");
}

TEST_F(Shop, OneMoreCoinMakesThePowerButtonPressableAtOnce) {
  OpenWith(24);
  // Reaching the price exactly is enough: 25 coins against a price of 25 opens Power, Health,
  // Money and the gift, while Area at 200 stays shut.
  wallet->SetCoins(25);  // a coin picked up

  EXPECT_TRUE(Pressable("Power"));
  EXPECT_TRUE(Shown("Power/Hint"));
  EXPECT_TRUE(Pressable("Health"));
  EXPECT_TRUE(Pressable("Money"));
  EXPECT_FALSE(Pressable("Area"));
  EXPECT_FALSE(Shown("Area/Hint"));
  EXPECT_EQ(Text("Coins"), "25");
  EXPECT_TRUE(Pressable("Gift"));
}

TEST_F(Shop, APurchaseRaisesTheLabelsAndReevaluatesEveryButtonAgainstTheEmptyWallet) {
  OpenWith(25);
  ASSERT_TRUE(Pressable("Power"));

  // The purchase takes 25 - 25 = 0 coins and raises the level from 0 to 1, where the next price is
  // 50; the gain per level is still 25.
  Press("Power");

  EXPECT_EQ(UpgradeConfig::PowerUpgrade().Level(), 1);
  EXPECT_EQ(wallet->Coins(), 0);
  EXPECT_EQ(Text("Power/Price"), "50");
  EXPECT_EQ(Text("Power/Level"), "LVL. 2");
  EXPECT_EQ(Text("Power/Info"), "+ 25 damage");
  // Only Power was pressed; the others close because they watch the same wallet, which now holds
  // less than their price of 25.
  for (const char* button : {"Power", "Health", "Money", "Gift"}) {
    SCOPED_TRACE(button);
    EXPECT_FALSE(Pressable(button));
  }
  EXPECT_FALSE(Shown("Power/Hint"));
  EXPECT_EQ(Text("Coins"), "0");

  Press("Power");  // greyed out: nothing is bought
  EXPECT_EQ(UpgradeConfig::PowerUpgrade().Level(), 1);
}

}  // namespace
}  // namespace gridblast

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/arena/BonusRegistry.h"
#include "game/arena/EnemyRegistry.h"
#include "game/arena/MoneyBonus.h"
#include "game/progression/DeathEffect.h"
#include "runtime/content/Template.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "tests/game/progression/RoundFixture.h"

namespace gridblast::testing {
namespace {

struct PayoutCase {
  int multiplierLevel;
  int coinsPicked;
  int payout;
  const char* earned;    // the win panel's figure
  const char* earnMore;  // three times it
};

void PrintTo(const PayoutCase& c, std::ostream* os) {
  *os << c.coinsPicked << " coins at multiplier level " << c.multiplierLevel;
}

class RoundPayout : public RoundFixture, public ::testing::WithParamInterface<PayoutCase> {};

// The extra is M x earnings in 32-bit floats, truncated: at level 3, M = 0.15000000596, so 40 coins
// give 6.0000002 -> 6 and 7 coins give 1.05 -> 1.
TEST_P(RoundPayout, AWinPaysTheMultiplierExtraAndShowsTheEarnings) {
  const PayoutCase& c = GetParam();
  UpgradeConfig::MoneyUpgrade().SetLevel(c.multiplierLevel);
  wallet->SetCoins(100);
  StartRound();
  PickUp(c.coinsPicked);
  ASSERT_EQ(Manager().moneyEarned, c.coinsPicked);

  WalkIntoPortal();

  EXPECT_EQ(rt::Time::TimeScale(), 0.0f);
  EXPECT_EQ(wallet->Coins(), 100 + c.coinsPicked + c.payout);
  EXPECT_EQ(Manager().moneyEarned, c.coinsPicked + c.payout);  // the payout counts as earned too
  EXPECT_EQ(Text("Canvas/Win/Earned"), c.earned);
  EXPECT_EQ(Text("Canvas/Win/EarnMore"), c.earnMore);
  EXPECT_TRUE(Shown("Canvas/Win"));
  EXPECT_FALSE(Shown("Canvas/Lose"));
  EXPECT_EQ(levels.LastLevel(), 1);
  EXPECT_EQ(Reports("level_finish"),
            (std::vector<std::string>{R"({"level_name":{"1":{"Win":{"time":0}}},"level_count":0})"}));
}

INSTANTIATE_TEST_SUITE_P(Table, RoundPayout,
                         ::testing::Values(PayoutCase{0, 40, 0, "40", "120"},
                                           PayoutCase{3, 40, 6, "46", "138"}, PayoutCase{3, 7, 1, "8", "24"}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.multiplierLevel) + "Coins" +
                                  std::to_string(info.param.coinsPicked);
                         });

// With every enemy dead, the win collects what still lies on the floor, and the payout is taken on it:
// 20 picked up + 2 x 5 left = 30, at M = 0.05 a payout of 1.5 -> 1.
TEST_F(RoundFixture, AWinCollectsTheCoinsLeftOnTheFloorBeforeThePayout) {
  UpgradeConfig::MoneyUpgrade().SetLevel(1);
  StartRound();
  rt::SceneObject& enemy = runtime.CreateObject("Zombie");
  enemy.AddComponent<Health>().SetMaxHp(10);
  enemy.AddComponent<EnemyRegistry>();
  for (const char* name : {"Coin1", "Coin2"}) {
    rt::SceneObject& coin = runtime.CreateObject(name);
    auto& bonus = coin.AddComponent<MoneyBonus>();
    bonus.minAmount = bonus.maxAmount = 5;
    coin.AddComponent<BonusRegistry>();
  }
  runtime.Frame();  // enemy and bonuses register
  PickUp(20);
  enemy.GetComponent<Health>()->SetHP(0);
  ASSERT_TRUE(EnemyRegistry::isAllDead.Value());
  ASSERT_EQ(wallet->Coins(), 20);

  WalkIntoPortal();

  EXPECT_EQ(wallet->Coins(), 31);
  EXPECT_EQ(Manager().moneyEarned, 31);
  EXPECT_EQ(Text("Canvas/Win/Earned"), "31");
  EXPECT_EQ(Text("Canvas/Win/EarnMore"), "93");
  EXPECT_EQ(runtime.Find("Coin1"), nullptr);  // given, and gone with the frame
  EXPECT_EQ(runtime.Find("Coin2"), nullptr);
}

TEST_F(RoundFixture, PurchasesLowerTheWalletButNotTheEarnings) {
  UpgradeConfig::MoneyUpgrade().SetLevel(1);  // M = 0.05
  wallet->SetCoins(100);
  StartRound();
  PickUp(20);
  UpgradeConfig::PowerUpgrade().BuyLevelUp();  // 25 coins
  PickUp(20);
  ASSERT_EQ(wallet->Coins(), 115);
  EXPECT_EQ(Manager().moneyEarned, 40);

  Die();

  // 0.05 x 40 = 2 on top; a loss leaves the reached level where it was.
  EXPECT_EQ(wallet->Coins(), 117);
  EXPECT_EQ(Text("Canvas/Lose/Earned"), "42");
  EXPECT_TRUE(Shown("Canvas/Lose"));
  EXPECT_FALSE(Shown("Canvas/Win"));
  EXPECT_EQ(rt::Time::TimeScale(), 0.0f);
  EXPECT_EQ(levels.LastLevel(), 0);
  EXPECT_EQ(Reports("level_finish"),
            (std::vector<std::string>{R"({"level_name":{"1":{"Lose":{"time":0}}},"level_count":0})"}));
}

// The lose panel waits for the fall, on real time since game time stops at the death; the loss
// itself (time, payout, label, report) all happens at the death, and only once.
TEST_F(RoundFixture, TheLosePanelWaitsForTheFallWhileTheLossCountsAtTheDeath) {
  UpgradeConfig::MoneyUpgrade().SetLevel(3);
  rt::Template fall(rt::Json::parse(R"({"name": "Fall", "components": [
                      {"type": "DeathEffect", "duration": 0.5, "hide": ["Ring", "NoSuchChild"]}]})"),
                    "test fall", "Fall");
  StartRound();
  runtime.CreateObject("Ring", runtime.Find("Player"));
  Manager().deathEffect = &fall;
  Manager().losePanelDelay = 1.0f;
  PickUp(40);

  Die();

  EXPECT_EQ(rt::Time::TimeScale(), 0.0f);
  EXPECT_EQ(wallet->Coins(), 46);
  EXPECT_EQ(Text("Canvas/Lose/Earned"), "46");
  EXPECT_EQ(Reports("level_finish").size(), 1u);
  EXPECT_FALSE(Shown("Canvas/Lose"));
  std::vector<DeathEffect*> effects = runtime.FindObjectsOfType<DeathEffect>();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->target.Get(), runtime.Find("Player"));

  auto realSeconds = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) runtime.Frame();
  };
  realSeconds(0.6f);
  // Down on its back with its feet where they were: up is level, and it lies on the floor.
  rt::Transform& player = runtime.Find("Player")->GetTransform();
  EXPECT_NEAR(player.Up().y, 0, 1e-4f);
  EXPECT_NEAR(player.Position().y, 0.25f, 1e-4f);
  EXPECT_FALSE(runtime.Find("Player/Ring")->ActiveSelf());
  Die();  // a bomb that goes off late changes nothing, neither the report nor the wait
  realSeconds(0.3f);
  EXPECT_FALSE(Shown("Canvas/Lose"));

  realSeconds(0.15f);
  EXPECT_TRUE(Shown("Canvas/Lose"));
  EXPECT_EQ(rt::Time::TimeScale(), 0.0f);
  EXPECT_EQ(wallet->Coins(), 46);
  EXPECT_EQ(Reports("level_finish").size(), 1u);
  EXPECT_EQ(runtime.FindObjectsOfType<DeathEffect>().size(), 1u);
}

TEST_F(RoundFixture, TheLastLevelIsReplayedAfterItsWinWithTimeRunningAgain) {
  levels.SetLastLevel(4);
  StartRound("Level5");
  WalkIntoPortal();
  ASSERT_TRUE(Shown("Canvas/Win"));
  EXPECT_EQ(levels.LastLevel(), 4);

  Manager().LoadLastLevel();  // the win panel's "next" control
  runtime.Frame();            // loads at the end of the frame
  runtime.Frame();            // the new round starts

  EXPECT_EQ(runtime.ActiveSceneName(), "Level5");
  EXPECT_EQ(levels.LevelsCount(), 1);
  // The old controller was disabled with its level, which set game time back to normal.
  EXPECT_EQ(rt::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Manager().moneyEarned, 0);
  EXPECT_FALSE(Shown("Canvas/Win"));
  EXPECT_TRUE(Shown("Canvas/Shop"));
  EXPECT_EQ(Reports("level_start").size(), 2u);
}

TEST_F(RoundFixture, APortalEnteredByAnEnemyOrABombDoesNothing) {
  StartRound();
  rt::SceneObject& enemy = Stranger("Enemy", kEnemyLayer);
  rt::SceneObject& bomb = Stranger("Bomb", kBombLayer);
  int wins = 0;
  GameEnd::Instance()->OnWin.Add([&] { ++wins; });

  WalkIntoPortal(enemy.Name());
  WalkIntoPortal(bomb.Name());

  EXPECT_EQ(wins, 0);
  EXPECT_EQ(levels.LastLevel(), 0);
  EXPECT_EQ(rt::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Shown("Canvas/Win"));
  EXPECT_TRUE(Reports("level_finish").empty());

  WalkIntoPortal();
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(Shown("Canvas/Win"));
}

struct LateEndCase {
  const char* name;
  bool firstWin;  // how the round ended: the portal, or else a death
  bool thenWin;   // what came after: the portal's win, or else one more death
  const char* shownPanel;
  const char* hiddenPanel;
  const char* state;
};

void PrintTo(const LateEndCase& c, std::ostream* os) {
  *os << c.name;
}

class LateEnd : public RoundFixture, public ::testing::WithParamInterface<LateEndCase> {};

// A bomb set off by the first one still blasts a frame after the player died (and after a win), and
// an enemy may strike once more: the round is already over, so that changes nothing.
TEST_P(LateEnd, AnotherEndAfterTheRoundEndedChangesNothing) {
  const LateEndCase& c = GetParam();
  UpgradeConfig::MoneyUpgrade().SetLevel(3);
  StartRound();
  PickUp(40);
  if (c.firstWin)
    WalkIntoPortal();
  else
    Die();
  ASSERT_EQ(wallet->Coins(), 46);
  int lastLevel = levels.LastLevel();

  if (c.thenWin)
    GameEnd::Instance()->OnWin.Invoke();
  else
    Die();
  runtime.Frame();

  EXPECT_EQ(wallet->Coins(), 46);  // no second payout on top of the first
  EXPECT_EQ(Manager().moneyEarned, 46);
  EXPECT_TRUE(Shown(c.shownPanel));
  EXPECT_FALSE(Shown(c.hiddenPanel));
  EXPECT_EQ(Text(std::string(c.shownPanel) + "/Earned"), "46");
  EXPECT_EQ(levels.LastLevel(), lastLevel);
  EXPECT_EQ(Reports("level_finish"),
            (std::vector<std::string>{std::string(R"({"level_name":{"1":{")") + c.state +
                                      R"(":{"time":0}}},"level_count":0})"}));
  EXPECT_TRUE(Manager().RoundEnded());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LateEnd,
    ::testing::Values(LateEndCase{"DeathAfterDeath", false, false, "Canvas/Lose", "Canvas/Win", "Lose"},
                      LateEndCase{"DeathAfterWin", true, false, "Canvas/Win", "Canvas/Lose", "Win"},
                      LateEndCase{"WinAfterDeath", false, true, "Canvas/Lose", "Canvas/Win", "Lose"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gridblast::testing

/*
 * Runs a round from its start to its payout. OnStart opens the upgrade panel and subscribes to the
 * portal's win and the player's death, while wallet gains add up in moneyEarned. The first of the
 * two outcomes passes EndRound, which turns away the other; it stops game time, pays out, fills
 * the texts and opens its panel, the losing one after an optional delay. Pause and UnPause share
 * the time scale with that stop, and OnDisable sets it back to 1.
 */
#include "game/progression/LevelManager.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "game/analytics/AnalyticsSender.h"
#include "game/arena/BonusRegistry.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Scriptables.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/health/Health.h"
#include "game/progression/DeathEffect.h"
#include "game/progression/GameEnd.h"
#include "game/progression/Levels.h"
#include "game/progression/RoundState.h"
#include "game/progression/UpgradeConfig.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"
#include "runtime/core/Time.h"
#include "runtime/ui/Text.h"

namespace gridblast {
namespace {

Levels* LevelList() {
  return Scriptables::Instance() ? Scriptables::GetScriptable<Levels>() : nullptr;
}

void Show(const rt::Ref<rt::Text>& label, std::int64_t value) {
  if (rt::Text* text = label.Get()) text->SetText(std::to_string(value));
}

// M x E in 32-bit floats, truncated toward zero; kept inside int at absurd levels.
int Payout(float multiplier, int earned) {
  float product = multiplier * static_cast<float>(earned);
  // 2147483648 is 2^31, one above the largest int, and casting a float outside int's range is
  // undefined. The negated test also catches NaN, which ends up as the minimum. An ordinary case:
  // 1.5 x 7 gives 10.5 and pays 10.
  if (!(std::fabs(product) < 2147483648.0f))
    return product > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

// Added as unsigned, since signed overflow is undefined; the sum wraps instead.
int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

void LevelManager::Pause() {
  // Only the first of several calls saves the scale. A second would save the 0 set by the first,
  // and UnPause would leave the game stopped.
  if (!paused_) scaleBeforePause_ = rt::Time::TimeScale();
  paused_ = true;
  rt::Time::SetTimeScale(0);
}

void LevelManager::UnPause() {
  rt::Time::SetTimeScale(paused_ ? scaleBeforePause_ : 1);
  paused_ = false;
}

void LevelManager::StopTime() {
  rt::Time::SetTimeScale(0);
  // A round that ends during a pause (a blast already under way) stays stopped after it.
  scaleBeforePause_ = 0;
}

void LevelManager::LoadLastLevel() {
  if (Levels* levels = LevelList()) levels->LoadLastLevel();
}

void LevelManager::OnEnable() {
  if (PlayerData* wallet = PlayerData::Instance())
    wallet_ = wallet->OnCrystalsChanged.Subscribe(this, &LevelManager::HandleEarnings);
}

void LevelManager::OnDisable() {
  wallet_.Reset();
  // Leaving the level (or switching the controller off) always lets game time run again.
  rt::Time::SetTimeScale(1);
  // Cleared so that the next Pause saves the scale afresh.
  paused_ = false;
}

// Made once in OnStart, these last through a disable, unlike the wallet subscription.
void LevelManager::OnDestroy() {
  win_.Reset();
  dead_.Reset();
}

void LevelManager::OnStart() {
  // Such a controller only forwards to the last level: no panel, no round subscriptions, no
  // analytics.
  if (loadLastOnStart) {
    LoadLastLevel();
    return;
  }
  AnalyticsSender::LevelStart();
  OpenUpgradeLevel();
  if (GameEnd* portal = GameEnd::Instance()) win_ = portal->OnWin.Subscribe([this] { OpenWin(); });
  if (rt::SceneObject* player = SingletonPlayer::Instance())
    if (Health* health = player->GetComponent<Health>()) {
      playerHealth_ = health->SelfAs<Health>();
      dead_ = health->OnDead.Subscribe([this] { OpenLose(); });
    }
}

void LevelManager::HandleEarnings(int value) {
  // A negative change, such as spending, does not reduce the round's earnings.
  if (value > 0) moneyEarned = WrappingAdd(moneyEarned, value);
}

void LevelManager::OpenUpgradeLevel() {
  if (rt::SceneObject* panel = upgradePanel.Get()) panel->SetActive(true);
}

bool LevelManager::EndRound() {
  if (roundEnded_) return false;
  roundEnded_ = true;
  return true;
}

void LevelManager::OpenWin() {
  if (!EndRound()) return;
  StopTime();
  // With every enemy dead, the coins still on the floor collect themselves now, before the payout.
  BonusRegistry::DisableBonuses();
  // Comes before the text is filled in, because the payout raises moneyEarned.
  UseMoneyMultiplier();
  Show(earnedTextWin, moneyEarned);
  if (rt::SceneObject* panel = win.Get()) panel->SetActive(true);
  // Only shown: nothing pays the threefold figure.
  Show(earnMoreText, 3 * static_cast<std::int64_t>(moneyEarned));
  AnalyticsSender::LevelEnd(RoundState::Win);
}

void LevelManager::OpenLose() {
  if (!EndRound()) return;
  StopTime();
  UseMoneyMultiplier();
  Show(earnedTextLose, moneyEarned);
  PlayDeathEffect();
  // The round is over now; only the panel waits, so that the player sees the fall first.
  if (losePanelDelay > 0)
    StartRoutine(ShowLosePanelLater(losePanelDelay));
  else
    ShowLosePanel();
  AnalyticsSender::LevelEnd(RoundState::Lose);
}

void LevelManager::PlayDeathEffect() {
  Health* health = playerHealth_.Get();
  if (!deathEffect || !health) return;
  rt::SceneObject& player = health->Object();
  rt::SceneObject& effect =
      rt::Instantiate(*deathEffect, player.GetTransform().Position(), glm::quat(1, 0, 0, 0));
  // Has to be set before the effect's OnStart, which reads the target once and without it never
  // starts the fall.
  if (auto* fall = effect.GetComponent<DeathEffect>()) fall->target = player.Self();
}

void LevelManager::ShowLosePanel() {
  if (rt::SceneObject* panel = lose.Get()) panel->SetActive(true);
}

rt::Routine LevelManager::ShowLosePanelLater(float seconds) {
  // Real time, as the time scale is 0 by now and a game-time wait would not end.
  co_await rt::WaitRealtime{seconds};
  ShowLosePanel();
}

void LevelManager::UseMoneyMultiplier() {
  PlayerData* wallet = PlayerData::Instance();
  if (!wallet) return;
  int coins = wallet->Coins();
  // Computed before SetCoins, whose announcement changes moneyEarned. With 10 earned and a
  // multiplier of 1.5, 15 coins are added and moneyEarned becomes 25.
  int payout = Payout(UpgradeConfig::MoneyUpgrade().Value(), moneyEarned);
  // The wallet announces the payout as a change, which HandleEarnings adds to moneyEarned.
  wallet->SetCoins(WrappingAdd(coins, payout));
}

RT_COMPONENT(LevelManager) {
  f.Field("upgradePanel", &LevelManager::upgradePanel);
  f.Field("win", &LevelManager::win);
  f.Field("lose", &LevelManager::lose);
  f.Field("loadLastOnStart", &LevelManager::loadLastOnStart);
  f.Field("earnedTextWin", &LevelManager::earnedTextWin);
  f.Field("earnMoreText", &LevelManager::earnMoreText);
  f.Field("earnedTextLose", &LevelManager::earnedTextLose);
  f.Field("deathEffect", &LevelManager::deathEffect);
  f.Field("losePanelDelay", &LevelManager::losePanelDelay);
  f.Operation("Pause", &LevelManager::Pause);
  f.Operation("UnPause", &LevelManager::UnPause);
  f.Operation("LoadLastLevel", &LevelManager::LoadLastLevel);
  f.Operation("OpenUpgradeLevel", &LevelManager::OpenUpgradeLevel);
}

}  // namespace gridblast

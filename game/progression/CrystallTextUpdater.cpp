/*
 * Shows the wallet's coin total on a label, from OnEnable until OnDisable ends the subscription.
 */
#include "game/progression/CrystallTextUpdater.h"

#include <string>

#include "game/foundation/PlayerData.h"
#include "runtime/content/Reflect.h"
#include "runtime/ui/Text.h"

namespace gridblast {

void CrystallTextUpdater::OnCreate() {
  // Taken here because OnEnable already writes to the label.
  crystallCounter = GetComponentRef<rt::Text>();
}

void CrystallTextUpdater::OnEnable() {
  PlayerData* wallet = PlayerData::Instance();
  if (!wallet) return;
  // Written at once, since the total may have changed while this was disabled and not subscribed.
  UpdateCrystalCounter(wallet->Coins());
  wallet_ = wallet->OnCrystalsUpdate.Subscribe(this, &CrystallTextUpdater::UpdateCrystalCounter);
}

void CrystallTextUpdater::OnDisable() {
  wallet_.Reset();
}

void CrystallTextUpdater::UpdateCrystalCounter(int count) {
  if (rt::Text* label = crystallCounter.Get()) label->SetText(std::to_string(count));
}

RT_COMPONENT(CrystallTextUpdater) {}

}  // namespace gridblast

#include "game/progression/CrystallTextUpdater.h"

#include <string>

#include "game/foundation/PlayerData.h"
#include "runtime/content/Reflect.h"
#include "runtime/ui/Text.h"

namespace gridblast {

void CrystallTextUpdater::OnCreate() {
  auto* label = GetComponent<rt::Text>();
  crystallCounter = label ? label->SelfAs<rt::Text>() : rt::Ref<rt::Text>();
}

void CrystallTextUpdater::OnEnable() {
  PlayerData* wallet = PlayerData::Instance();
  if (!wallet) return;
  UpdateCrystalCounter(wallet->Coins());
  wallet->OnCrystalsUpdate.Add(this, &CrystallTextUpdater::UpdateCrystalCounter);
}

void CrystallTextUpdater::OnDisable() {
  if (PlayerData* wallet = PlayerData::Instance())
    wallet->OnCrystalsUpdate.Remove(this, &CrystallTextUpdater::UpdateCrystalCounter);
}

void CrystallTextUpdater::UpdateCrystalCounter(int count) {
  if (rt::Text* label = crystallCounter.Get()) label->SetText(std::to_string(count));
}

RT_COMPONENT(CrystallTextUpdater) {}

}  // namespace gridblast

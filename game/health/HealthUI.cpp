/*
 * Keeps a label equal to the health figure of the settings for as long as the component is
 * enabled.
 */
#include "game/health/HealthUI.h"

#include <string>

#include "game/foundation/CharacterSettings.h"
#include "runtime/content/Reflect.h"
#include "runtime/ui/Text.h"

namespace gridblast {

void HealthUI::OnEnable() {
  if (!text) text = GetComponentRef<rt::Text>();
  if (!playerSettings) return;
  health_ = playerSettings->OnHealthChanged.Subscribe(this, &HealthUI::UpdateHealthText);
  // The subscription brings only later values, so the present one is written here, which also
  // catches up on changes made while disabled.
  UpdateHealthText(playerSettings->health);
}

void HealthUI::OnDisable() {
  health_.Reset();
}

void HealthUI::UpdateHealthText(int health) {
  if (rt::Text* label = text.Get()) label->SetText(std::to_string(health));
}

RT_COMPONENT(HealthUI) {
  f.Field("playerSettings", &HealthUI::playerSettings);
  f.Field("text", &HealthUI::text);
  f.Operation("UpdateHealthText", &HealthUI::UpdateHealthText);
}

}  // namespace gridblast

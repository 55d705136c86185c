/*
 * Fills a Text with the title made from the active scene's name: creation finds the label, and
 * each enabling writes the title anew.
 */
#include "game/progression/LevelTitleText.h"

#include "game/progression/LevelTitle.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Text.h"

namespace gridblast {

bool LevelTitleText::Validate(std::string& error) const {
  if (GetComponent<rt::Text>()) return true;
  error = "there is no Text on this object to show the level's title in";
  return false;
}

void LevelTitleText::OnCreate() {
  label = GetComponentRef<rt::Text>();
}

void LevelTitleText::OnEnable() {
  // Without a current Runtime there is no active scene to name, so the label keeps its text.
  if (rt::Text* text = label.Get(); text && rt::Runtime::HasCurrent())
    text->SetText(LevelTitle(rt::Scenes::ActiveName()));
}

RT_COMPONENT(LevelTitleText) {}

}  // namespace gridblast

/*
 * Whenever the object is enabled, compares the current level index with the end of the level list
 * and sets the note's visibility and the button's label to match. Validate reports the first
 * missing setting, while OnEnable skips a note or label that is gone.
 */
#include "game/progression/CampaignEndNote.h"

#include "game/foundation/Scriptables.h"
#include "game/progression/Levels.h"
#include "runtime/content/Reflect.h"
#include "runtime/ui/Text.h"

namespace gridblast {

bool CampaignEndNote::AtLastLevel() {
  Levels* levels = Scriptables::Instance() ? Scriptables::GetScriptable<Levels>() : nullptr;
  if (!levels || levels->levels.empty()) return false;
  // With five levels the index must be 4; an empty list, ruled out above, would make the right
  // side -1.
  return levels->CurrentLevelIndex() == static_cast<int>(levels->levels.size()) - 1;
}

bool CampaignEndNote::Validate(std::string& error) const {
  if (!note) {
    error = "note: not set; name the object that says the campaign is complete";
    return false;
  }
  if (!buttonLabel) {
    error = "buttonLabel: not set; name the Text of the panel's button";
    return false;
  }
  if (lastLevelButtonText.empty()) {
    error = "lastLevelButtonText: empty; the button would show no label after the last level";
    return false;
  }
  return true;
}

void CampaignEndNote::OnEnable() {
  bool last = AtLastLevel();
  if (rt::SceneObject* shown = note.Get()) shown->SetActive(last);
  rt::Text* label = buttonLabel.Get();
  if (!label) return;
  // Kept at the first showing, not on creation: fields set in code come after OnCreate.
  if (!usualTextKept_) {
    usualButtonText_ = label->text;
    usualTextKept_ = true;
  }
  // Written in both cases, so a panel shown again for another level gets its usual text back.
  label->SetText(last ? lastLevelButtonText : usualButtonText_);
}

RT_COMPONENT(CampaignEndNote) {
  f.Field("note", &CampaignEndNote::note);
  f.Field("buttonLabel", &CampaignEndNote::buttonLabel);
  f.Field("lastLevelButtonText", &CampaignEndNote::lastLevelButtonText);
}

}  // namespace gridblast

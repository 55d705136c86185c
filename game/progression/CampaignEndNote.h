#pragma once
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace rt {
class Text;
}

namespace gridblast {

// On the win panel: when the panel is shown for the last level of the level list, it says that the
// campaign is complete. The note shows and the button's label reads lastLevelButtonText, since the
// button then replays that last level (the list's rule). Shown for any other level, the note stays
// hidden and the label keeps the text it came with.
class CampaignEndNote : public rt::Component {
 public:
  rt::Ref<rt::SceneObject> note;  // shown only after the last level
  rt::Ref<rt::Text> buttonLabel;
  std::string lastLevelButtonText = "PLAY AGAIN";

  // Whether the active scene is the last entry of the registered level list; false for a scene
  // outside the list or without a list.
  static bool AtLastLevel();

  // Refuses a note or button label that is not set, and an empty button text.
  bool Validate(std::string& error) const override;

 protected:
  void OnEnable() override;

 private:
  bool usualTextKept_ = false;
  std::string usualButtonText_;
};

}  // namespace gridblast

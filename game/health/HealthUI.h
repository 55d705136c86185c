#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace rt {
class Text;
}

namespace gridblast {

class CharacterSettings;

// A label showing the health figure of the player settings (not the player's hit points: the floating
// bar shows those). The settings asset outlives levels, so the label leaves its event when disabled.
class HealthUI : public rt::Component {
 public:
  CharacterSettings* playerSettings = nullptr;
  rt::Ref<rt::Text> text;  // the label on this object when not set

  void UpdateHealthText(int health);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  rt::Subscription health_;
};

}  // namespace gridblast

#pragma once
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class Text;
}

namespace gridblast {

// A label that names the level being played: it puts LevelTitle of the active scene's name into the
// Text on its own object. It does so whenever it is enabled rather than at its first frame, so that a
// panel shown in the middle of a frame never draws its placeholder text for that frame.
class LevelTitleText : public rt::Component {
 public:
  rt::Ref<rt::Text> label;  // the label on the same object, taken on creation

  // Refuses an object without a Text: the title would have nowhere to go.
  bool Validate(std::string& error) const override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
};

}  // namespace gridblast

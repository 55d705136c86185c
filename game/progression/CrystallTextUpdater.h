#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace rt {
class Text;
}

namespace gridblast {

// The coin counter: a label that shows the wallet's total and follows it while enabled.
class CrystallTextUpdater : public rt::Component {
 public:
  rt::Ref<rt::Text> crystallCounter;  // the label on the same object, taken on creation

  void UpdateCrystalCounter(int count);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  rt::Subscription wallet_;
};

}  // namespace gridblast

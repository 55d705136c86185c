#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

namespace gridblast {

// Lets a button be pressed only while the wallet holds a fixed amount; what the press does is wired
// to the button in data.
class PurchaseButtonActivation : public rt::Component {
 public:
  rt::Ref<rt::Button> button;  // the button on the same object, taken on creation
  int moneyAmountToActivate = 0;
  rt::Ref<rt::Text> priceText;  // may be unset

  void SetInteractionState(int money);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  rt::Subscription wallet_;
};

}  // namespace gridblast

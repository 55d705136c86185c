#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"

namespace gridblast {

class OneKeyController;

// A hint picture showing how to steer; it hides for good the first time the player really moves.
class Helper : public rt::Component {
 public:
  rt::Ref<OneKeyController> controller;

  // The controller's every-frame walking velocity: the first non-zero one hides the hint's object and
  // stops listening.
  void SetInactive(rt::Vec2 vec);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void StopListening();

  rt::Subscription drag_;
};

}  // namespace gridblast

#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

namespace gridblast {

// The level's portal. Walking into its trigger volume wins the round: the reached level moves on by
// one and OnWin is raised. It checks only that the player entered; whether the round still runs is
// the round controller's business.
class GameEnd : public rt::Component {
 public:
  // The portal of the level being played (the one created last); nullptr when there is none.
  static GameEnd* Instance() { return instance.Get(); }

  rt::Event<> OnWin;

 protected:
  void OnCreate() override;
  void OnTriggerEnter(rt::Collider& other) override;

 private:
  static rt::Ref<GameEnd> instance;
};

}  // namespace gridblast

#pragma once
#include <string>

#include "runtime/core/Event.h"
#include "runtime/core/Runtime.h"

namespace gridblast {

// A scene-scoped event: every change of active scene drops all subscribers at once, so nothing that
// died with the previous level can be called through it. AutoAction<> takes no arguments (the game's
// own use); AutoAction<T> passes one value to every subscriber.
template <class... Args>
class AutoAction {
 public:
  AutoAction()
      : sceneChange_(rt::Scenes::ActiveSceneChanged().Subscribe(
            [this](const std::string& from, const std::string& to) { ClearValue(from, to); })) {}
  AutoAction(const AutoAction&) = delete;
  AutoAction& operator=(const AutoAction&) = delete;

  // Subscribers, in order of subscription (Add / Remove; removing one that is absent does nothing).
  rt::Event<Args...> OnAction;

  void Invoke(Args... args) { OnAction.Invoke(args...); }

 private:
  void ClearValue(const std::string&, const std::string&) { OnAction.Clear(); }

  rt::Subscription sceneChange_;
};

}  // namespace gridblast

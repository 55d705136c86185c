/*
 * Shows an object, yields each frame until the summed frame time exceeds the limit, then hides it.
 */
#include "game/tutorials/TutorialSteps.h"

#include "runtime/core/Time.h"

namespace gridblast {

rt::Routine ShowFor(rt::Ref<rt::SceneObject> hint, float seconds) {
  Show(hint, true);
  for (float timer = seconds; timer >= 0;) {
    timer -= rt::Time::DeltaTime();
    co_await rt::NextFrame{};
  }
  Show(hint, false);
}

}  // namespace gridblast

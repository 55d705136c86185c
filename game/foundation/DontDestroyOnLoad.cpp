/*
 * Marks its object at creation, so the mark is in place before the next level load.
 */
#include "game/foundation/DontDestroyOnLoad.h"

#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

void DontDestroyOnLoad::OnCreate() {
  Object().SetSurvivesLoads(true);
}

RT_COMPONENT(DontDestroyOnLoad) {}

}  // namespace gridblast

#pragma once
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/SceneObject.h"

namespace gridblast {

// Shows or hides an object when it is set.
inline void Show(const rt::Ref<rt::SceneObject>& o, bool shown) {
  if (rt::SceneObject* object = o.Get()) object->SetActive(shown);
}

// Shows `hint` for `seconds` of game time, then hides it.
rt::Routine ShowFor(rt::Ref<rt::SceneObject> hint, float seconds);

}  // namespace gridblast

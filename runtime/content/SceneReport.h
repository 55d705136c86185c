#pragma once
#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"

namespace rt {

// Every live object of the runtime, in creation order, as JSON for the run report:
//   {"scene": "Level1", "objects": [{"name": "Body", "path": "Bomb/Body", "active": true,
//     "activeSelf": true, "layer": "Bomb", "position": [2.5, 1, 3.5],
//     "components": [{"type": "SphereCollider", "enabled": true, "fields": {"radius": 0.45}}]}]}
// "position" is the world position; "fields" holds every field the component's type declares, written
// as data would give it.
Json ReportScene(const Runtime& runtime);

}  // namespace rt

#pragma once
#include "runtime/core/Types.h"

namespace rt {

class SceneObject;

// What a pointer handler learns about a pointer event. Positions are screen points like the main
// camera's: pixels from the BOTTOM-left corner, y up. `delta` is also in pixels with y up the screen.
struct PointerEventData {
  int finger = 0;
  Vec2 position{0, 0};
  Vec2 pressPosition{0, 0};
  // For a drag: the pointer's movement since the previous drag event of this press (the first drag
  // event carries the whole movement since the press, so the deltas of a drag add up to its travel).
  Vec2 delta{0, 0};
  bool dragging = false;
  // The object the press went to, and the object under the pointer now (may be null).
  SceneObject* pressTarget = nullptr;
  SceneObject* hitObject = nullptr;
};

}  // namespace rt

#pragma once
#include <vector>

#include "runtime/core/Types.h"

namespace rt {

// Debug drawing only records lines; an overlay may show them. It has no effect on play.
class Debug {
 public:
  struct Line {
    Vec3 from;
    Vec3 to;
    Rgba color;
    double expires;  // game time
  };
  static void DrawLine(Vec3 from, Vec3 to, Rgba color = {1, 1, 1, 1}, float duration = 0);
  static void DrawRay(Vec3 origin, Vec3 direction, Rgba color = {1, 1, 1, 1}, float duration = 0);
  // The twelve edges of an axis-aligned box.
  static void DrawWireBox(Vec3 center, Vec3 size, Rgba color = {1, 1, 1, 1}, float duration = 0);
  static const std::vector<Line>& Lines();
  // A line drawn for a duration of 0 or less lasts until the end of the frame (it is drawn once, also while
  // game time stands still); a longer one until its game time is over.
  // Drops lines whose time is over (the runtime calls it at the end of every frame, after rendering).
  static void Prune(double now);
  static void Clear();
};

}  // namespace rt

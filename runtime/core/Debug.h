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
  static const std::vector<Line>& Lines();
  // Drops lines whose time is over (the runtime calls it once per frame).
  static void Prune(double now);
  static void Clear();
};

}  // namespace rt

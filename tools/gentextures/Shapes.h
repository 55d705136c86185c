#pragma once
#include <vector>

#include "runtime/core/Types.h"

namespace gridblast::tools {

// Signed distances (negative inside) to simple shapes, in pixels; icons are built by combining them.
struct Shapes {
  static float Circle(rt::Vec2 p, rt::Vec2 centre, float radius);
  // A box of half extents `half` whose corners are rounded by `radius`.
  static float RoundBox(rt::Vec2 p, rt::Vec2 centre, rt::Vec2 half, float radius);
  // A capsule: the segment a-b thickened by `radius`.
  static float Segment(rt::Vec2 p, rt::Vec2 a, rt::Vec2 b, float radius);
  // A closed polygon given by its corners in order.
  static float Polygon(rt::Vec2 p, const std::vector<rt::Vec2>& corners);
  // A heart whose bottom tip is at `tip`, `size` pixels tall, upright in image coordinates (y down).
  static float Heart(rt::Vec2 p, rt::Vec2 tip, float size);
  // The corners of a star with `points` tips, first tip straight up.
  static std::vector<rt::Vec2> Star(rt::Vec2 centre, float outer, float inner, int points);
};

}  // namespace gridblast::tools

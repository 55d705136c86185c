/*
 * Measures how far a point lies from the outline of a shape, keeping no state between calls, so a
 * painter can ask once per pixel. Star is the exception: it returns corners, which are then
 * measured with Polygon.
 */
#include "tools/gentextures/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace gridblast::tools {

using rt::Vec2;

float Shapes::Circle(Vec2 p, Vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}

float Shapes::RoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  // Shrinks the box by the radius, which the last term adds back as rounding. With half extents
  // (20, 10) and radius 4, the centre gives q = (-16, -6) and a distance of -10.
  Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Shapes::Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  Vec2 pa = p - a;
  Vec2 ba = b - a;
  // Clamping h stops at the end points, which rounds the caps. The points a and b must differ, or
  // this divides zero by zero.
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

float Shapes::Polygon(Vec2 p, const std::vector<Vec2>& v) {
  // Distance to the nearest edge, signed by the crossing-number test.
  float d = glm::dot(p - v[0], p - v[0]);
  float sign = 1.0f;
  // Starting j at the last corner includes the closing edge. Distances stay squared until the end,
  // so one square root is enough.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i];
    Vec2 w = p - v[i];
    Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y;
    bool c2 = p.y < v[j].y;
    bool c3 = e.x * w.y > e.y * w.x;
    // Each edge crossed flips the sign, so an odd count means inside.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

float Shapes::Heart(Vec2 p, Vec2 tip, float size) {
  // The classic two-arc heart in a unit frame with y up and the tip at the origin, about 1.1 tall.
  constexpr float kUnitHeight = 1.1f;
  float scale = size / kUnitHeight;
  Vec2 q((p.x - tip.x) / scale, (tip.y - p.y) / scale);
  q.x = std::fabs(q.x);
  float d;
  // Past this diagonal the lobe's arc is nearest; otherwise it is the notch at (0, 1) or the
  // straight side.
  if (q.y + q.x > 1.0f) {
    d = glm::length(q - Vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f;
  } else {
    Vec2 a = q - Vec2(0.0f, 1.0f);
    Vec2 b = q - 0.5f * std::max(q.x + q.y, 0.0f);
    d = std::sqrt(std::min(glm::dot(a, a), glm::dot(b, b))) * (q.x - q.y < 0.0f ? -1.0f : 1.0f);
  }
  return d * scale;
}

std::vector<Vec2> Shapes::Star(Vec2 centre, float outer, float inner, int points) {
  std::vector<Vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    // Angle 0 points up because y grows downwards. Four points give eight corners, 45 degrees
    // apart, alternating outer and inner.
    float angle = std::numbers::pi_v<float> * i / points;
    float r = i % 2 == 0 ? outer : inner;
    corners.push_back(centre + Vec2(std::sin(angle), -std::cos(angle)) * r);
  }
  return corners;
}

}  // namespace gridblast::tools

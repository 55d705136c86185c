/*
 * Intersects rays with boxes, spheres and capsules by solving for the entry distance directly,
 * without Bullet. IntersectRay widens the ray to double and picks the routine for the shape's
 * kind; each routine gives back the distance and the outward normal as floats. Distances are
 * measured in units of the direction's length, and the sphere and capsule formulas hold only for a
 * unit direction.
 */
#include "runtime/physics/ExactRay.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {

using DVec3 = glm::dvec3;

std::optional<ShapeRayHit> RayBox(const WorldShape& s, DVec3 origin, DVec3 dir, double maxDistance) {
  glm::dquat inv = glm::inverse(glm::dquat(s.rotation));
  // In the box's own frame its faces lie at -h and +h on each axis. Rotation keeps lengths, so
  // distances found here are world distances.
  DVec3 o = inv * (origin - DVec3(s.center));
  DVec3 d = inv * dir;
  DVec3 h(s.halfExtents);
  double enter = -std::numeric_limits<double>::infinity();
  double exit = std::numeric_limits<double>::infinity();
  int enterAxis = -1;
  // The ray is inside the box from the last slab it enters to the first it leaves. With half
  // extents 1, origin (-5, 0, 0) and direction +x, the x slab gives 4 and 6, so the hit is at 4
  // with normal -x.
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: a ray outside them can never enter, one between them is not
    // limited by this axis. Dividing would blow up.
    if (std::abs(d[i]) < 1e-12) {
      if (std::abs(o[i]) > h[i]) return std::nullopt;
      continue;
    }
    double t1 = (-h[i] - o[i]) / d[i];
    double t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
    }
    exit = std::min(exit, t2);
  }
  // enter < 0: the ray starts inside (or the box lies behind it).
  if (enterAxis < 0 || enter > exit || enter < 0 || enter > maxDistance) return std::nullopt;
  DVec3 n(0);
  n[enterAxis] = d[enterAxis] > 0 ? -1 : 1;
  return ShapeRayHit{static_cast<float>(enter), Vec3(glm::dquat(s.rotation) * n)};
}

// Entry distance into a sphere from outside; nullopt when missed or when the ray starts inside.
std::optional<double> EnterSphere(DVec3 c, double r, DVec3 origin, DVec3 dir) {
  DVec3 m = origin - c;
  double b = glm::dot(m, dir);
  double cc = glm::dot(m, m) - r * r;
  // cc < 0 means the origin is inside, b > 0 that the ray heads away from the centre.
  if (cc < 0 || b > 0) return std::nullopt;
  double disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  return std::max(0.0, -b - std::sqrt(disc));
}

std::optional<ShapeRayHit> RaySphere(const WorldShape& s, DVec3 origin, DVec3 dir, double maxDistance) {
  DVec3 c(s.center);
  auto t = EnterSphere(c, s.radius, origin, dir);
  if (!t || *t > maxDistance) return std::nullopt;
  DVec3 n = origin + dir * *t - c;
  double len = glm::length(n);
  return ShapeRayHit{static_cast<float>(*t), len > 0 ? Vec3(n / len) : Vec3(-dir)};
}

DVec3 ClosestOnSegment(DVec3 a, DVec3 b, DVec3 p) {
  DVec3 ab = b - a;
  double len2 = glm::dot(ab, ab);
  // A capsule no taller than its diameter has both cap centres in one point.
  if (len2 <= 0) return a;
  double t = std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0);
  return a + ab * t;
}

std::optional<ShapeRayHit> RayCapsule(const WorldShape& s, DVec3 origin, DVec3 dir, double maxDistance) {
  DVec3 a(s.SegmentA()), b(s.SegmentB());
  double r = s.radius;
  DVec3 q = ClosestOnSegment(a, b, origin);
  if (glm::dot(origin - q, origin - q) < r * r) return std::nullopt;
  double best = std::numeric_limits<double>::infinity();
  // The side of the cylinder between the two cap centres.
  DVec3 ab = b - a;
  double abab = glm::dot(ab, ab);
  if (abab > 1e-18) {
    DVec3 ao = origin - a;
    double abd = glm::dot(ab, dir);
    double abao = glm::dot(ab, ao);
    // Quadratic for the infinite cylinder, multiplied through by abab to avoid dividing by it. qa
    // nears zero when the ray runs along the axis; then only the caps can be hit.
    double qa = abab - abd * abd;
    double qb = abab * glm::dot(dir, ao) - abao * abd;
    double qc = abab * glm::dot(ao, ao) - abao * abao - r * r * abab;
    double disc = qb * qb - qa * qc;
    if (qa > 1e-18 && disc >= 0) {
      double t = (-qb - std::sqrt(disc)) / qa;
      double y = abao + t * abd;
      // y is the hit's position along the axis times abab, so 0 to abab is the stretch between the
      // cap centres; beyond it the caps decide.
      if (t >= 0 && y >= 0 && y <= abab) best = t;
    }
  }
  // Whole spheres serve as caps: their inner halves lie within the capsule, so they can't be met
  // before its surface.
  for (DVec3 cap : {a, b})
    if (auto t = EnterSphere(cap, r, origin, dir)) best = std::min(best, *t);
  if (!(best <= maxDistance)) return std::nullopt;
  DVec3 p = origin + dir * best;
  DVec3 n = p - ClosestOnSegment(a, b, p);
  double len = glm::length(n);
  return ShapeRayHit{static_cast<float>(best), len > 0 ? Vec3(n / len) : Vec3(-dir)};
}

}  // namespace

std::optional<ShapeRayHit> IntersectRay(const WorldShape& shape, Vec3 origin, Vec3 direction,
                                        float maxDistance) {
  DVec3 o(origin), d(direction);
  double maxD = maxDistance;
  switch (shape.kind) {
    case ShapeKind::Box:
      return RayBox(shape, o, d, maxD);
    case ShapeKind::Sphere:
      return RaySphere(shape, o, d, maxD);
    case ShapeKind::Capsule:
      return RayCapsule(shape, o, d, maxD);
  }
  return std::nullopt;
}

}  // namespace rt

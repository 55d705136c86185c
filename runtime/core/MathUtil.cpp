/*
 * Moves numbers, vectors and angles towards targets, and measures and normalises vectors. Nothing
 * is stored between calls, so a caller of SmoothDamp must keep the velocity and pass it back each
 * step.
 */
#include "runtime/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace rt {

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt) {
  float t = std::max(0.0001f, smoothTime);
  float omega = 2.0f / t;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = current - target;
  glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  glm::vec3 result = target + (change + temp) * e;
  // A result beyond the target, seen from the start, snaps to it and drops the velocity, so the
  // motion does not overshoot.
  if (glm::dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = glm::vec3(0);
  }
  return result;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  glm::vec3 v(velocity, 0, 0);
  float r = SmoothDamp(glm::vec3(current, 0, 0), glm::vec3(target, 0, 0), v, smoothTime, dt).x;
  velocity = v.x;
  return r;
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
  glm::vec3 d = target - current;
  float len = glm::length(d);
  // The zero test still matters when maxDelta is negative: it keeps the division below from being
  // by zero.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float current, float target) {
  // Brings the difference into (-180, 180]: from 350 to 10, fmod leaves -340 and adding 360 gives
  // 20.
  float d = std::fmod(target - current, 360.0f);
  if (d < 0) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // The result is not wrapped: 350 towards 10 by at most 15 gives 365.
  return MoveTowards(current, current + d, maxDelta);
}

float Angle(glm::vec3 a, glm::vec3 b) {
  float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  float c = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

glm::vec3 SafeNormalize(glm::vec3 v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : glm::vec3(0);
}
glm::vec2 SafeNormalize(glm::vec2 v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : glm::vec2(0);
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

bool NearlyEqual(glm::vec3 a, glm::vec3 b) {
  glm::vec3 d = a - b;
  return glm::dot(d, d) < 9.9999994e-11f;
}

}  // namespace rt

#pragma once
#include <limits>

#include <glm/glm.hpp>

namespace rt {

// Critically damped smoothing of `current` towards `target` with smoothing time `smoothTime`, keeping
// `velocity` between calls; never overshoots: a step that would pass the target lands on it and stops.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

// Moves `current` towards `target` by at most `maxDelta`.
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
// Like MoveTowards for angles in degrees, taking the short way round.
float MoveTowardsAngle(float current, float target, float maxDelta);
// The shortest difference target - current in degrees, in [-180, 180].
float DeltaAngle(float current, float target);
// Angle in degrees (0..180) between two vectors; 0 when either is zero.
float Angle(glm::vec3 a, glm::vec3 b);
// Unit vector along v; a vector of length below 1e-5 gives zero.
glm::vec3 SafeNormalize(glm::vec3 v);
glm::vec2 SafeNormalize(glm::vec2 v);
float Clamp01(float v);
// Squared-distance equality with the tolerance the game uses for vectors (9.9999994e-11).
bool NearlyEqual(glm::vec3 a, glm::vec3 b);

}  // namespace rt

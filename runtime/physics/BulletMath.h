#pragma once
// Conversions between our glm types and Bullet's (internal to runtime/physics).
#include <LinearMath/btTransform.h>

#include <glm/gtc/quaternion.hpp>

#include "runtime/core/Types.h"

namespace rt {

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(glm::quat rotation, Vec3 position) {
  return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace rt

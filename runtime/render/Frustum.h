#pragma once
#include <glm/glm.hpp>

namespace rt {

// The planes of a view volume, taken from its view-projection matrix (perspective or orthographic);
// inside means dot(plane.xyz, p) + plane.w >= 0 for all six.
struct Frustum {
  glm::vec4 planes[6];

  explicit Frustum(const glm::mat4& m) {
    glm::vec4 row[4];
    for (int r = 0; r < 4; ++r) row[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    for (int i = 0; i < 3; ++i) {
      planes[2 * i] = row[3] + row[i];
      planes[2 * i + 1] = row[3] - row[i];
    }
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }

  // False only when the sphere lies wholly outside one of the planes (a sphere near a corner may be
  // kept although it misses the volume: never the other way round).
  bool Sees(glm::vec3 centre, float radius) const {
    for (auto& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace rt

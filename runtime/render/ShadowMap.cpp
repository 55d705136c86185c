#include "runtime/render/ShadowMap.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"

namespace rt {

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteTextures(1, &depth_);
}

void ShadowMap::Reserve(int size) {
  if (size != size_ || !depth_) {
    if (!depth_) glGenTextures(1, &depth_);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, depth_);
    // Sixteen bits resolve the light's depth range to a few thousandths of a unit, far finer than the
    // normal offset that keeps surfaces from shadowing themselves, at half the memory of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
}

void ShadowMap::CopyFrom(const ShadowMap& other) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, other.framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  glBlitFramebuffer(0, 0, other.size_, other.size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
}

void ShadowMap::Begin() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

namespace {

// The points that span the camera's view from `nearD` to `farD` cut to lowest <= y <= highest: the
// frustum's corners inside that band and the points where its edges cross the band's two planes.
// Empty when the view misses the band.
std::vector<glm::vec3> ViewInBand(const glm::vec3 (&corners)[8], float lowest, float highest) {
  // Corners are ordered near then far, each (-x -y), (-x +y), (+x -y), (+x +y).
  static constexpr int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                        {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  std::vector<glm::vec3> points;
  for (auto& e : kEdges) {
    glm::vec3 a = corners[e[0]], b = corners[e[1]];
    float t0 = 0, t1 = 1, dy = b.y - a.y;
    if (std::abs(dy) < 1e-6f) {
      if (a.y < lowest || a.y > highest) continue;
    } else {
      float ta = (lowest - a.y) / dy, tb = (highest - a.y) / dy;
      t0 = std::max(t0, std::min(ta, tb));
      t1 = std::min(t1, std::max(ta, tb));
      if (t0 > t1) continue;
    }
    points.push_back(a + (b - a) * t0);
    points.push_back(a + (b - a) * t1);
  }
  return points;
}

}  // namespace

glm::mat4 ShadowMap::Fit(const Camera& camera, const Light& light, float aspect, float lowest,
                         float highest) {
  const Transform& t = camera.Object().GetTransform();
  glm::vec3 eye = t.Position(), forward = t.Forward(), right = t.Right(), up = t.Up();
  float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  float nearD = std::max(camera.nearClip, 0.01f);
  float farD = std::max(nearD + 0.1f, std::min(camera.farClip, light.shadowDistance));
  glm::vec3 corners[8];
  int k = 0;
  for (float d : {nearD, farD})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        corners[k++] = eye + forward * d + right * (sx * d * tanHalf * aspect) + up * (sy * d * tanHalf);
  std::vector<glm::vec3> points = ViewInBand(corners, lowest, highest);
  if (points.empty()) points.assign(std::begin(corners), std::end(corners));
  glm::vec3 lo = points[0], hi = points[0];
  for (auto& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  glm::vec3 centre = (lo + hi) * 0.5f;
  float radius = 0;
  for (auto& p : points) radius = std::max(radius, glm::length(p - centre));
  glm::vec3 dir = glm::normalize(light.Direction());

  // The map holds still while the view's sphere stays inside the one it was last fitted to, and
  // that one is not much bigger than the view needs: a camera following the player then moves the
  // map only every few cells, so the casters that keep still need not be drawn again each frame.
  bool inside = glm::length(centre - heldCentre_) + radius <= heldRadius_;
  if (held_ && inside && heldRadius_ <= radius * kMostSlack && dir == heldDirection_ && size_ == heldSize_) {
    centre = heldCentre_;
    radius = heldRadius_;
  } else {
    // Whole sixteenths keep the map's size from flickering as the camera turns.
    radius = std::max(1.0f, std::ceil(radius * kMargin * 16) / 16);
    held_ = true;
    heldCentre_ = centre;
    heldRadius_ = radius;
    heldDirection_ = dir;
    heldSize_ = size_;
  }

  glm::vec3 lightUp = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Casters behind the fitted sphere (tall walls, a raised camera target) still throw their shadow in.
  float back = radius + 60;
  glm::mat4 view = glm::lookAtLH(centre - dir * back, centre, lightUp);
  glm::mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, back + radius);
  glm::mat4 vp = proj * view;
  // Snap to whole texels so the shadow edges do not crawl while the camera moves.
  glm::vec4 origin = vp * glm::vec4(0, 0, 0, 1);
  float half = static_cast<float>(size_) * 0.5f;
  glm::vec2 texel = glm::vec2(origin) * half;
  glm::vec2 snapped = glm::round(texel);
  glm::vec2 shift = (snapped - texel) / half;
  glm::mat4 snap = glm::translate(glm::mat4(1), glm::vec3(shift, 0));
  texelWorld_ = 2 * radius / static_cast<float>(size_);
  return snap * vp;
}

}  // namespace rt

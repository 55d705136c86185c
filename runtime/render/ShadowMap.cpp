#include "runtime/render/ShadowMap.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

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

void ShadowMap::Begin(int size) {
  if (size != size_ || !depth_) {
    if (!depth_) glGenTextures(1, &depth_);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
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
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

glm::mat4 ShadowMap::Fit(const Camera& camera, const Light& light, float aspect) {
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
  glm::vec3 centre(0);
  for (auto& c : corners) centre += c / 8.0f;
  float radius = 0;
  for (auto& c : corners) radius = std::max(radius, glm::length(c - centre));
  // Whole sixteenths keep the map's size from flickering as the camera turns.
  radius = std::ceil(radius * 16) / 16;

  glm::vec3 dir = glm::normalize(light.Direction());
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

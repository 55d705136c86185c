/*
 * Converts between world positions and screen pixels and supplies the view and projection
 * matrices, all derived on demand from the object's transform and the Screen size. Enabling and
 * disabling keeps the shared live list current, and Main picks from that list.
 */
#include "runtime/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Transform.h"
#include "runtime/render/LiveList.h"
#include "runtime/render/Screen.h"

namespace rt {

Camera* Camera::Main() {
  auto& live = LiveList<Camera>::Items();
  for (auto* c : live)
    if (c->isMain) return c;
  return live.empty() ? nullptr : live.front();
}

const std::vector<Camera*>& Camera::Live() {
  return LiveList<Camera>::Items();
}

float Camera::Aspect() {
  return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = Object().GetTransform();
  Vec3 eye = t.Position();
  // World +x must come out on the right when looking along +z: a left-handed view.
  return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // Bad clip distances are forced into a valid range: a near of 0.3 with a far of 0.1 gives a far
  // of 0.301, so the depth division never hits zero.
  float n = nearClip > 1e-4f ? nearClip : 1e-4f;
  float f = farClip > n + 1e-3f ? farClip : n + 1e-3f;
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, n, f);
}

// Behind the camera w is negative, which mirrors x and y, so check z before using them.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  glm::vec4 view = ViewMatrix() * glm::vec4(world, 1);
  glm::vec4 clip = ProjectionMatrix() * view;
  float w = clip.w;
  // A point in the camera's plane has no projection; keep it finite.
  if (std::abs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
  Vec2 ndc = Vec2(clip) / w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::Height()), view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Ray r = ScreenPointToRay(screen);
  // The ray's direction has length 1; the depth is measured along the forward axis.
  float along = glm::dot(r.direction, Object().GetTransform().Forward());
  // A ray leaning away from forward must travel further than the depth: for depth 10 and along 0.8
  // it goes 12.5 units.
  return r.origin + r.direction * (along > 1e-6f ? screen.z / along : 0.0f);
}

Camera::Ray Camera::ScreenPointToRay(Vec3 screen) const {
  Vec2 ndc{screen.x / static_cast<float>(Screen::Width()) * 2 - 1,
           screen.y / static_cast<float>(Screen::Height()) * 2 - 1};
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const Transform& t = Object().GetTransform();
  // Offsets are measured on a plane one unit ahead. With a 60 degree field of view, the top edge
  // lies about 0.577 up, and the side edges are that times the aspect.
  Vec3 dir = t.Forward() + t.Right() * (ndc.x * tanHalf * Aspect()) + t.Up() * (ndc.y * tanHalf);
  return {t.Position(), glm::normalize(dir)};
}

void Camera::OnEnable() {
  LiveList<Camera>::Add(this);
}
void Camera::OnDisable() {
  LiveList<Camera>::Remove(this);
}

RT_COMPONENT(Camera) {
  f.Field("fieldOfView", &Camera::fieldOfView);
  f.Field("nearClip", &Camera::nearClip);
  f.Field("farClip", &Camera::farClip);
  f.Field("backgroundColor", &Camera::backgroundColor);
  f.Field("isMain", &Camera::isMain);
}

}  // namespace rt

#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "runtime/core/Component.h"
#include "runtime/core/Types.h"

namespace rt {

// A perspective camera looking along its object's forward (+z), with its up along the object's up.
// Screen points come out in pixels of the Screen size, so they are the same with or without a window.
class Camera : public Component {
 public:
  struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
  };

  // Data fields.
  float fieldOfView = 60;  // vertical, in degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Rgba backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool isMain = true;

  // The camera the game sees through: the first live camera (enabled, on an active object, in the order
  // they came alive) that is marked isMain; if none is marked, the first live camera; nullptr if none.
  static Camera* Main();
  static const std::vector<Camera*>& Live();

  // Width over height of the Screen.
  static float Aspect();
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  glm::mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }

  // A world position on the screen: x pixels from the left edge, y pixels up from the BOTTOM edge
  // (bottom-left origin, like the UI's screen points), z the distance in front of the camera along its
  // forward (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The inverse for a point at depth z: x, y as above.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // The ray from the camera through a screen point (x, y from the bottom-left; z ignored).
  Ray ScreenPointToRay(Vec3 screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rt

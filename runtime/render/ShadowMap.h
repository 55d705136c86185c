#pragma once
#include <glm/glm.hpp>

namespace rt {

class Camera;
class Light;

// The depth picture of the scene seen from the sun, fitted around the part of the camera's view that
// lies within the light's shadow distance. Needs the GL context.
class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Makes sure the depth texture has `size` x `size` texels; binds its framebuffer and viewport and
  // clears it, ready for the casters.
  void Begin(int size);
  // The light's view-projection for this camera; also sets TexelWorldSize.
  glm::mat4 Fit(const Camera& camera, const Light& light, float aspect);
  unsigned DepthTexture() const { return depth_; }
  float TexelWorldSize() const { return texelWorld_; }
  int Size() const { return size_; }

 private:
  unsigned framebuffer_ = 0;
  unsigned depth_ = 0;
  int size_ = 0;
  float texelWorld_ = 0.05f;
};

}  // namespace rt

#pragma once
#include <glm/glm.hpp>

namespace rt {

class Camera;
class Light;

// The depth picture of the scene seen from the sun, fitted around the part of the camera's view that
// lies within the light's shadow distance and between the heights where something is drawn. Begin
// needs the GL context; Fit does not.
class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Makes sure the depth texture has `size` x `size` texels (what it held is lost on a change).
  void Reserve(int size);
  // Binds its framebuffer and viewport and clears it, ready for the casters.
  void Begin();
  // Binds its framebuffer and viewport holding a copy of `other`'s depths (the same size), ready for
  // more casters on top.
  void CopyFrom(const ShadowMap& other);
  // The light's view-projection for this camera; also sets TexelWorldSize. The fit covers the view
  // with a margin and is kept from one call to the next while the view stays inside it. `lowest` and
  // `highest` bound the heights of what the camera can see (the floor's underside, the tops of the walls):
  // the map covers only the part of the view between them, so none of its texels go to empty space below the
  // floor or the sky above the walls. Casters above `highest` still throw their shadow in.
  glm::mat4 Fit(const Camera& camera, const Light& light, float aspect, float lowest, float highest);
  unsigned DepthTexture() const { return depth_; }
  float TexelWorldSize() const { return texelWorld_; }
  int Size() const { return size_; }

 private:
  unsigned framebuffer_ = 0;
  unsigned depth_ = 0;
  int size_ = 0;
  float texelWorld_ = 0.05f;
  // The fit last made, kept while the view stays inside it.
  static constexpr float kMargin = 1.25f;    // the fitted sphere's radius over the view's
  static constexpr float kMostSlack = 1.6f;  // refitted once the view shrinks below this much less
  bool held_ = false;
  glm::vec3 heldCentre_{0};
  float heldRadius_ = 0;
  glm::vec3 heldDirection_{0};
  int heldSize_ = 0;
};

}  // namespace rt

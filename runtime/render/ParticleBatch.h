#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "runtime/render/ShaderProgram.h"

namespace rt {

// Draws the particles of every live effect as camera-facing quads: blended effects far to near, then
// the additive ones. Needs the GL context.
class ParticleBatch {
 public:
  ParticleBatch() = default;
  ~ParticleBatch();
  ParticleBatch(const ParticleBatch&) = delete;
  ParticleBatch& operator=(const ParticleBatch&) = delete;

  bool Build(const char* versionLine, std::string& error);
  // Returns how many particles were drawn.
  int Draw(const glm::mat4& viewProjection, glm::vec3 cameraPosition, glm::vec3 cameraRight,
           glm::vec3 cameraUp);

 private:
  struct Vertex {
    glm::vec3 center;
    glm::vec2 corner;
    float size;
    glm::vec4 color;
  };
  struct Quad {
    float depth;
    glm::vec3 center;
    float size;
    glm::vec4 color;
  };
  void EnsureCapacity(std::size_t quads);
  void Upload(const std::vector<Quad>& quads);

  ShaderProgram program_;
  unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Quad> blended_, additive_;
  std::vector<Vertex> vertices_;
};

}  // namespace rt

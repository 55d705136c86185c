#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/render/ShaderProgram.h"

namespace rt {

// Draws the lines recorded by Debug (rays of the development view) over the scene. Needs the GL
// context.
class DebugLines {
 public:
  DebugLines() = default;
  ~DebugLines();
  DebugLines(const DebugLines&) = delete;
  DebugLines& operator=(const DebugLines&) = delete;

  bool Build(const char* versionLine, std::string& error);
  // Returns how many lines were drawn.
  int Draw(const glm::mat4& viewProjection);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec4 color;
  };
  ShaderProgram program_;
  unsigned vao_ = 0, buffer_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace rt

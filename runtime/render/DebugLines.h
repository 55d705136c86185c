#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/render/ShaderProgram.h"

namespace rt {

// Draws the lines recorded by Debug (rays of the development view) over the scene. Needs the GL
// context. Its program is made when the first lines are drawn: most runs never show the debug view,
// and a driver keeps every program it has made in memory.
class DebugLines {
 public:
  DebugLines() = default;
  ~DebugLines();
  DebugLines(const DebugLines&) = delete;
  DebugLines& operator=(const DebugLines&) = delete;

  // Keeps the version line the program will be built with.
  bool Build(const char* versionLine, std::string& error);
  // Returns how many lines were drawn.
  int Draw(const glm::mat4& viewProjection);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec4 color;
  };
  bool Make();

  std::string versionLine_;
  bool made_ = false, failed_ = false;
  ShaderProgram program_;
  unsigned vao_ = 0, buffer_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace rt

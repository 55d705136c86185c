/*
 * Draws the recorded debug lines in one batch. Build only stores the shader version line; the
 * first Draw that has lines calls Make to create the program and buffers, and later draws reuse
 * them while refilling the vertices.
 */
#include "runtime/render/DebugLines.h"

#include "runtime/render/Gl.h"

#include <cstddef>

#include "runtime/core/Debug.h"
#include "runtime/core/Log.h"
#include "runtime/render/Shaders.h"

namespace rt {

// Deletion needs the GL context to be current still; objects that were never made are skipped.
DebugLines::~DebugLines() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool DebugLines::Build(const char* versionLine, std::string&) {
  versionLine_ = versionLine;
  return true;
}

bool DebugLines::Make() {
  // Failure is remembered as well as success, so a broken shader is compiled and logged once
  // instead of on every frame.
  if (made_ || failed_) return made_;
  std::string error;
  if (!program_.Build(versionLine_.c_str(), shaders::kLineVertex, shaders::kLineFragment, error)) {
    log::Error("renderer: the debug lines' shader does not build ({}); no lines are drawn", error);
    failed_ = true;
    return false;
  }
  made_ = true;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // The attribute pointers record the buffer bound at this moment, so it must be bound before
  // them.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

int DebugLines::Draw(const glm::mat4& viewProjection) {
  const auto& lines = Debug::Lines();
  if (lines.empty() || !Make()) return 0;
  vertices_.clear();
  for (const auto& l : lines) {
    vertices_.push_back({l.from, l.color});
    vertices_.push_back({l.to, l.color});
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  // On top of everything, so a ray inside a wall still shows.
  glDisable(GL_DEPTH_TEST);
  // GL_LINES consumes vertices in pairs: 3 lines make 6 vertices.
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  return static_cast<int>(lines.size());
}

}  // namespace rt

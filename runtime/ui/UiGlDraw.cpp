#include "runtime/ui/UiGlDraw.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <imgui.h>
#include <glm/gtc/matrix_transform.hpp>
#include "runtime/render/Gl.h"

#include "runtime/render/Shaders.h"

namespace rt {
namespace {

// The GL state the interface changes, as it was before, to be put back.
struct SavedState {
  GLint program, vertexArray, arrayBuffer, texture, activeTexture;
  GLint blendSourceRgb, blendDestRgb, blendSourceAlpha, blendDestAlpha, blendEquationRgb, blendEquationAlpha;
  GLint scissorBox[4];
  GLboolean blend, cullFace, depthTest, scissorTest;

  void Save() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSourceRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDestRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSourceAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDestAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    blend = glIsEnabled(GL_BLEND);
    cullFace = glIsEnabled(GL_CULL_FACE);
    depthTest = glIsEnabled(GL_DEPTH_TEST);
    scissorTest = glIsEnabled(GL_SCISSOR_TEST);
  }

  static void Switch(GLenum capability, GLboolean on) {
    if (on)
      glEnable(capability);
    else
      glDisable(capability);
  }

  void Restore() const {
    glUseProgram(GLuint(program));
    glBindVertexArray(GLuint(vertexArray));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glActiveTexture(GLenum(activeTexture));
    glBlendEquationSeparate(GLenum(blendEquationRgb), GLenum(blendEquationAlpha));
    glBlendFuncSeparate(GLenum(blendSourceRgb), GLenum(blendDestRgb), GLenum(blendSourceAlpha),
                        GLenum(blendDestAlpha));
    glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    Switch(GL_BLEND, blend);
    Switch(GL_CULL_FACE, cullFace);
    Switch(GL_DEPTH_TEST, depthTest);
    Switch(GL_SCISSOR_TEST, scissorTest);
  }
};

// Makes `buffer` hold at least `bytes` (growing by half again, so a growing interface reallocates
// seldom) and writes `data` at its start.
void Upload(GLenum target, unsigned buffer, long& capacity, const void* data, long bytes) {
  glBindBuffer(target, buffer);
  if (bytes > capacity) {
    capacity = bytes + bytes / 2;
    glBufferData(target, capacity, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(target, 0, bytes, data);
}

// The scissor rectangle in use; off while commands clip to the whole frame, which is most of them.
// A software rasteriser stores every change of it with the frame's triangles, so it changes only
// when a command's rectangle does.
struct ClipState {
  bool on = false;
  std::optional<std::array<int, 4>> box;  // none until the first glScissor of the frame
};

void Clip(int x, int y, int w, int h, int width, int height, ClipState& state) {
  bool whole = x <= 0 && y <= 0 && x + w >= width && y + h >= height;
  if (whole) {
    if (state.on) glDisable(GL_SCISSOR_TEST);
    state.on = false;
    return;
  }
  if (!state.on) glEnable(GL_SCISSOR_TEST);
  state.on = true;
  std::array<int, 4> box = {x, y, w, h};
  if (state.box == box) return;
  glScissor(x, y, w, h);
  state.box = box;
}

}  // namespace

UiGlDraw::~UiGlDraw() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool UiGlDraw::Build(const char* versionLine, std::string& error) {
  std::string version = std::string(versionLine) + "\n";
  if (!program_.Build(version.c_str(), shaders::kUiVertex, shaders::kUiFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // kept by the vertex array
  constexpr GLsizei stride = sizeof(ImDrawVert);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return true;
}

void UiGlDraw::Draw(const ImDrawData& data, int width, int height) {
  if (data.CmdListsCount == 0 || width <= 0 || height <= 0) return;
  // Every list's vertices one after another, with its indices moved past the lists before it: one
  // upload for the frame (a second upload into a buffer the frame still reads would wait for it).
  vertices_.clear();
  indices_.clear();
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    auto base = std::uint32_t(vertices_.size());
    vertices_.insert(vertices_.end(), list.VtxBuffer.begin(), list.VtxBuffer.end());
    for (ImDrawIdx i : list.IdxBuffer) indices_.push_back(base + i);
  }
  if (indices_.empty()) return;

  SavedState saved;
  saved.Save();
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  program_.Use();
  // ImGui's coordinates: pixels from the top left corner of its display.
  ImVec2 from = data.DisplayPos, size = data.DisplaySize, scale = data.FramebufferScale;
  program_.Set("uProjection", glm::ortho(from.x, from.x + size.x, from.y + size.y, from.y));
  program_.Set("uTexture", 0);
  glBindVertexArray(vao_);
  Upload(GL_ARRAY_BUFFER, vertexBuffer_, vertexBytes_, vertices_.data(),
         long(vertices_.size() * sizeof(ImDrawVert)));
  Upload(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, indexBytes_, indices_.data(),
         long(indices_.size() * sizeof(std::uint32_t)));

  ClipState clip;
  std::size_t first = 0;  // the list's first index in the joined buffer
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) continue;  // the interface hands out no callbacks
      // The clip rectangle in frame buffer pixels; GL counts rows from the bottom.
      float x0 = (cmd.ClipRect.x - from.x) * scale.x, y0 = (cmd.ClipRect.y - from.y) * scale.y;
      float x1 = (cmd.ClipRect.z - from.x) * scale.x, y1 = (cmd.ClipRect.w - from.y) * scale.y;
      if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
      Clip(int(x0), int(float(height) - y1), int(x1 - x0), int(y1 - y0), width, height, clip);
      glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
      glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>((first + cmd.IdxOffset) * sizeof(std::uint32_t)));
    }
    first += std::size_t(list.IdxBuffer.Size);
  }
  saved.Restore();
}

}  // namespace rt

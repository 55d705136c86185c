#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/render/ShaderProgram.h"

struct ImDrawData;
struct ImDrawVert;

namespace rt {

// Draws Dear ImGui's triangles into the bound frame buffer: blended, clipped by each command's
// rectangle, each with its texture. The program is built like the renderer's own (and kept between
// runs with them by ProgramCache), the vertices go up once a frame into buffers that only grow, and
// the GL state it changes is put back afterwards, so the scene's passes find theirs.
class UiGlDraw {
 public:
  UiGlDraw() = default;
  ~UiGlDraw();
  UiGlDraw(const UiGlDraw&) = delete;
  UiGlDraw& operator=(const UiGlDraw&) = delete;

  // Needs a current context; false with the reason in `error`.
  bool Build(const char* versionLine, std::string& error);
  // `data` as ImGui::Render made it, over a frame buffer of `width` x `height` pixels.
  void Draw(const ImDrawData& data, int width, int height);

 private:
  ShaderProgram program_;
  unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  long vertexBytes_ = 0, indexBytes_ = 0;
  // The frame's joined lists, kept so that their room is reused.
  std::vector<ImDrawVert> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace rt

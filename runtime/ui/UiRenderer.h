#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/render/Renderer.h"

namespace rt {

class Runtime;
class Texture;

// Draws the user interface with Dear ImGui on the renderer's overlay, after the 3-D scene, every
// frame: the objects of every canvas in UiOrder. ImGui is only the drawing and font layer; the
// widgets, their state and the pointer routing are ours (EventSystem). With a headless renderer it
// does nothing.
class UiRenderer {
 public:
  // `renderer` must outlive this; its window's GL context must be current.
  UiRenderer(Runtime& runtime, Renderer& renderer, std::string fontDirectory = DefaultFontDirectory());
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Active() const { return overlay_ != 0; }
  // The content folder's fonts/ when it holds DejaVuSans.ttf, else the system's DejaVu folder.
  static std::string DefaultFontDirectory();

 private:
  struct State;
  // Collects this frame's drawing order and its opaque areas; the second form also hands the
  // renderer the outermost areas, under which it does not shade the scene.
  void Prepare();
  void Prepare(std::vector<Renderer::PixelRect>& covers);
  void Draw();
  void* TextureId(const Texture* texture);

  Runtime& runtime_;
  Renderer& renderer_;
  std::unique_ptr<State> state_;
  int overlay_ = 0;
};

}  // namespace rt

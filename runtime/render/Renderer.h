#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Runtime.h"

namespace rt {

class Window;

// Draws every live MeshRenderer and particle effect through the main camera at the rendering step of
// each frame, lit by the first Light with soft shadows, then the overlays (the UI), then shows the
// frame. Constructed without a window it is the headless twin: it draws nothing, and a screenshot
// fails with an error line.
//
// The frame is drawn into an offscreen picture and copied to the window, so the last frame can be
// read back at any time (Screenshot) whatever the window system did with its own buffers.
class Renderer : public System {
 public:
  struct Stats {
    int drawCalls = 0;
    int meshesDrawn = 0;  // instances in the camera's view
    int shadowCasters = 0;
    int particlesDrawn = 0;
    int debugLinesDrawn = 0;
  };

  // `window` must be open (its GL context current) and outlive the renderer; nullptr makes the
  // headless twin. Registers itself with `runtime` and unregisters when destroyed.
  Renderer(Runtime& runtime, Window* window);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer made last and still alive.
  static Renderer* Instance();

  bool Headless() const { return window_ == nullptr; }
  // False when the GL set-up failed (the reason is in Error(), and was logged).
  bool Ready() const { return ready_; }
  // Drawing on Mesa's CPU rasteriser (llvmpipe, softpipe) rather than a GPU.
  bool SoftwareGl() const { return softwareGl_; }
  const std::string& Error() const { return error_; }

  void Render() override;

  // Writes the last drawn frame, overlays included, as a PNG. False with one error line (naming the
  // file) when there is no frame yet, headless, or the file cannot be written.
  bool Screenshot(const std::string& path);
  // The last frame's pixels, RGBA, rows from the top; false when there is none.
  bool ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

  // Called after the scene is drawn and before the frame is shown or read back, in the order added,
  // with the frame's framebuffer bound and the viewport covering it (Dear ImGui draws here).
  int AddOverlay(std::function<void()> draw);
  void RemoveOverlay(int token);

  const Stats& LastStats() const { return stats_; }
  int FramesDrawn() const { return frames_; }

  // Settings.
  bool shadows = true;
  int shadowMapSize = 2048;
  bool present = true;  // copy the frame to the window and swap; off for benchmarks of drawing alone
  bool drawDebugLines = false;
  int msaaSamples = 0;  // multisampled edges (4 looks smooth; costly on a software renderer)  // the lines
                        // recorded by Debug, drawn over the scene

 private:
  struct Gl;
  void DrawScene();
  void EnsureTarget(int width, int height);

  Runtime& runtime_;
  Window* window_;
  std::unique_ptr<Gl> gl_;
  bool ready_ = false;
  bool softwareGl_ = false;
  std::string error_;
  Stats stats_;
  int frames_ = 0;
  struct Overlay {
    int token;
    std::function<void()> draw;
  };
  std::vector<Overlay> overlays_;
  int nextToken_ = 1;
  Renderer* previous_ = nullptr;
};

}  // namespace rt

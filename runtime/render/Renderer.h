#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/core/Runtime.h"

namespace rt {

class Camera;
class Light;
class Window;

// Where the camera is and what it sees, for one frame's passes.
struct SceneView {
  glm::vec3 eye{0}, forward{0}, right{0}, up{0};
  glm::mat4 viewProjection{1};
  float aspect = 1;
};

// Draws every live MeshRenderer and particle effect through the main camera at the rendering step of
// each frame, lit by the first Light with soft shadows, then the overlays (the UI), then shows the
// frame. Constructed without a window it is the headless twin: it draws nothing, and a screenshot
// fails with an error line.
//
// The frame is drawn straight into the window. Reading it back (Screenshot) draws the same scene
// once more into an offscreen picture, so it works whatever the window system did with its own
// buffers. With multisampling, or with `present` off, every frame goes into the picture first.
class Renderer : public System {
 public:
  struct Stats {
    int drawCalls = 0;
    int meshesDrawn = 0;         // instances in the camera's view
    int shadowCasters = 0;       // in the light's view of what the camera sees
    bool shadowMapKept = false;  // nothing that casts moved, so last frame's shadow map served again
    int particlesDrawn = 0;
    int debugLinesDrawn = 0;
    int coveredRects = 0;  // parts of the frame left unshaded under an overlay's opaque paint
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

  // A rectangle of the frame in pixels from its top-left corner (as the interface counts them), x1
  // and y1 excluded.
  struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  // Adds to the list the parts of the frame an overlay will paint over with opaque colour.
  using Covers = std::function<void(std::vector<PixelRect>&)>;

  // `draw` is called after the scene is drawn and before the frame is shown, in the order added, with
  // the frame's framebuffer bound and the viewport covering it (Dear ImGui draws here); again when a
  // read-back draws the last frame once more. `covers`, if given, is asked before the scene is drawn
  // what `draw` will hide this frame: the scene is not shaded there.
  int AddOverlay(std::function<void()> draw, Covers covers = {});
  void RemoveOverlay(int token);

  const Stats& LastStats() const { return stats_; }
  int FramesDrawn() const { return frames_; }

  // Settings.
  bool shadows = true;
  // Texels along each side of the shadow map. It covers only the part of the view where things stand
  // (ShadowMap::Fit), so 1024 gives the game's camera about one texel per pixel at 540 x 960; a
  // software renderer starts at 768, for the memory.
  int shadowMapSize = 1024;
  bool present = true;          // show the frame in the window; off for benchmarks of drawing alone
  bool drawDebugLines = false;  // the lines recorded by Debug, drawn over the scene
  int msaaSamples = 0;          // multisampled edges (4 looks smooth; costly on a software renderer)
  // A software renderer draws the scene in at most this many pixels and stretches it over the window
  // (the overlays are drawn at the window's own size, so the interface stays sharp): a phone-sized
  // window of 1080 x 1920 costs it four times the shading of 540 x 960. 0: always the window's size.
  int softwareScenePixels = 640 * 1136;

 private:
  struct Gl;
  // The scene and then the overlays, into `framebuffer` (0: the window's back buffer).
  void DrawFrame(unsigned framebuffer, int width, int height);
  // A frame into our offscreen picture, resolved when multisampled.
  void DrawIntoPicture(int width, int height);
  // The scene through the main camera, in passes (SceneDraw.cpp).
  void DrawScene();
  void ClearTarget(const Camera* camera);
  // Sets the depth under the overlays' covers to the near plane, so that no fragment is shaded there.
  void MaskCovered();
  SceneView ViewThrough(const Camera& camera) const;
  void Gather(const SceneView& view);
  // Fits and draws the shadow maps; the light's view-projection (identity without shadows).
  glm::mat4 ShadowPass(const Camera& camera, const Light* light, float aspect);
  void DrawShadows(const glm::mat4& lightViewProjection);
  void SetUpLitPass(const SceneView& view, const Light* light, const glm::mat4& lightViewProjection);
  void DrawOpaque();
  void DrawTransparent();
  void DrawEffects(const SceneView& view);
  void EnsureTarget(int width, int height);
  // The size the scene is drawn at for a window of `width` x `height` (the same but on a software
  // renderer past softwareScenePixels), and that picture stretched over the window.
  void SceneSize(int width, int height, int& sceneWidth, int& sceneHeight) const;
  void EnsureScaledTarget(int width, int height);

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
    Covers covers;
  };
  std::vector<Overlay> overlays_;
  std::vector<PixelRect> covered_;
  int nextToken_ = 1;
  Renderer* previous_ = nullptr;
};

}  // namespace rt

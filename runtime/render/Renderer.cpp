#include "runtime/render/Renderer.h"

#include <stb/stb_image_write.h>
#include "runtime/render/Gl.h"
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/render/RendererGl.h"
#include "runtime/render/Shaders.h"
#include "runtime/render/Window.h"

namespace rt {
namespace {
Renderer* instance = nullptr;

// A frame buffer of `width` x `height` with colour and depth render buffers (made on the first call,
// storage replaced on the next), left bound.
void MakeColorAndDepth(unsigned& framebuffer, unsigned& color, unsigned& depth, int width, int height,
                       int samples) {
  if (!framebuffer) {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Error("renderer: the {}x{} frame buffer ({} samples) is incomplete", width, height, samples);
}

// glibc's allocator, tuned for a software rasteriser. Mesa's frees the memory it sorts a frame's
// triangles into and allocates it again for the next one; glibc would return it to the system each
// time and take page faults to get it back, so freed memory up to a few frames' worth is kept (the
// peak stays the same). And the threads that allocate now and then (the driver's, the font
// rasteriser's) would each get an arena of their own that keeps what they once held: two arenas
// serve them all (about 1.5 MiB less at 540 x 960).
void TuneAllocator() {
#ifdef __GLIBC__
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  mallopt(M_ARENA_MAX, 2);
#endif
}
}  // namespace

Renderer::Renderer(Runtime& runtime, Window* window)
    : runtime_(runtime), window_(window), previous_(instance) {
  instance = this;
  runtime_.AddSystem(this);
  if (!window_) return;
  if (!window_->IsOpen()) {
    error_ = "renderer: the window is not open";
    log::Error("{}", error_);
    return;
  }
  gl_ = std::make_unique<Gl>();
  std::string name = window_->GlRenderer();
  softwareGl_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                name.find("SwiftShader") != std::string::npos;
  if (softwareGl_) {
    // Every texture read and every byte that glibc hands back to the system is paid on the CPU, and
    // every texel of memory: the shadow maps are 768 texels a side (2.25 MiB for the pair, not 4).
    gl_->resources.blendMipLevels = false;
    shadowMapSize = 768;
    TuneAllocator();
  }
  std::string versionLine = std::string(window_->GlslVersionLine()) + "\n";
  const char* version = versionLine.c_str();
  std::string litVersion = versionLine + (softwareGl_ ? shaders::kSoftwareLitDefines : "");
  std::string err;
  if (!gl_->lit.Build(litVersion.c_str(), shaders::kLitVertex, shaders::kLitFragment, err) ||
      !gl_->depth.Build(version, shaders::kShadowVertex, shaders::kShadowFragment, err) ||
      !gl_->particles.Build(version, err) || !gl_->lines.Build(version, err)) {
    error_ = "renderer: shader build failed: " + err;
    log::Error("{}", error_);
    gl_.reset();
    return;
  }
  glGenBuffers(1, &gl_->instanceBuffer);
  ready_ = true;
}

Renderer::~Renderer() {
  runtime_.RemoveSystem(this);
  gl_.reset();
  if (instance == this) instance = previous_;
}

Renderer* Renderer::Instance() {
  return instance;
}

int Renderer::AddOverlay(std::function<void()> draw, Covers covers) {
  overlays_.push_back({nextToken_, std::move(draw), std::move(covers)});
  return nextToken_++;
}

void Renderer::RemoveOverlay(int token) {
  overlays_.erase(
      std::remove_if(overlays_.begin(), overlays_.end(), [&](const Overlay& o) { return o.token == token; }),
      overlays_.end());
}

void Renderer::EnsureTarget(int width, int height) {
  Gl& g = *gl_;
  int samples = std::clamp(msaaSamples, 0, 16);
  if (g.framebuffer && g.width == width && g.height == height && g.samples == samples) return;
  g.width = width;
  g.height = height;
  g.samples = samples;
  MakeColorAndDepth(g.framebuffer, g.colorBuffer, g.depthBuffer, width, height, samples);
  if (samples == 0) {
    if (g.resolved && g.resolved != g.framebuffer) glDeleteFramebuffers(1, &g.resolved);
    g.resolved = g.framebuffer;
  } else {
    if (!g.resolved || g.resolved == g.framebuffer) glGenFramebuffers(1, &g.resolved);
    if (!g.resolvedColor) glGenRenderbuffers(1, &g.resolvedColor);
    glBindRenderbuffer(GL_RENDERBUFFER, g.resolvedColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.resolved);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.resolvedColor);
  }
  g.frameInPicture = false;
}

void Renderer::SceneSize(int width, int height, int& sceneWidth, int& sceneHeight) const {
  sceneWidth = width;
  sceneHeight = height;
  double pixels = double(width) * double(height);
  if (!softwareGl_ || softwareScenePixels <= 0 || pixels <= softwareScenePixels) return;
  double scale = std::sqrt(double(softwareScenePixels) / pixels);
  sceneWidth = std::max(1, int(std::lround(width * scale)));
  sceneHeight = std::max(1, int(std::lround(height * scale)));
}

void Renderer::EnsureScaledTarget(int width, int height) {
  Gl& g = *gl_;
  if (g.scaledFramebuffer && g.scaledWidth == width && g.scaledHeight == height) return;
  g.scaledWidth = width;
  g.scaledHeight = height;
  MakeColorAndDepth(g.scaledFramebuffer, g.scaledColor, g.scaledDepth, width, height, 0);
}

void Renderer::DrawFrame(unsigned framebuffer, int width, int height) {
  Gl& g = *gl_;
  int sceneWidth = width, sceneHeight = height;
  if (framebuffer == 0) SceneSize(width, height, sceneWidth, sceneHeight);
  if (sceneWidth != width || sceneHeight != height) {
    // The scene smaller, stretched over the window; then the overlays at the window's size.
    EnsureScaledTarget(sceneWidth, sceneHeight);
    g.target = g.scaledFramebuffer;
    g.targetWidth = sceneWidth;
    g.targetHeight = sceneHeight;
    g.coverScale = float(sceneWidth) / float(width);
    DrawScene();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.scaledFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  } else {
    g.target = framebuffer;
    g.targetWidth = width;
    g.targetHeight = height;
    g.coverScale = 1;
    DrawScene();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  for (auto& o : std::vector<Overlay>(overlays_)) o.draw();
}

void Renderer::DrawIntoPicture(int width, int height) {
  Gl& g = *gl_;
  EnsureTarget(width, height);
  DrawFrame(g.framebuffer, width, height);
  if (g.resolved != g.framebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.resolved);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  g.frameInPicture = true;
}

void Renderer::Render() {
  if (!ready_) return;
  Gl& g = *gl_;
  g.lastWidth = window_->PixelWidth();
  g.lastHeight = window_->PixelHeight();
  g.hasFrame = true;
  ++frames_;
  if (present && std::clamp(msaaSamples, 0, 16) == 0) {
    // Straight into the window: copying every pixel over from a picture of our own costs a software
    // renderer as much as a fifth of the scene. Only a read-back draws the frame (again) into one.
    DrawFrame(0, g.lastWidth, g.lastHeight);
    g.frameInPicture = false;
    window_->Swap();
    return;
  }
  DrawIntoPicture(g.lastWidth, g.lastHeight);
  if (present) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_->Swap();
  }
}

bool Renderer::ReadLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!ready_ || !gl_->hasFrame) return false;
  Gl& g = *gl_;
  if (!g.frameInPicture) {
    // What the window system keeps of a shown frame is its own business, so the frame is drawn once
    // more, the same scene into our picture; the statistics stay those of the frame shown.
    Stats shown = stats_;
    DrawIntoPicture(g.lastWidth, g.lastHeight);
    stats_ = shown;
  }
  width = g.width;
  height = g.height;
  std::vector<std::uint8_t> upsideDown(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                       4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.resolved);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  rgba.resize(upsideDown.size());
  std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[static_cast<std::size_t>(y) * row],
                &upsideDown[static_cast<std::size_t>(height - 1 - y) * row], row);
  // The picture is opaque whatever alpha the blending left behind.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool Renderer::Screenshot(const std::string& path) {
  if (Headless()) {
    log::Error("screenshot {}: nothing is drawn headless (run with a window or SDL's offscreen driver)",
               path);
    return false;
  }
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadLastFrame(rgba, w, h)) {
    log::Error("screenshot {}: no frame has been drawn yet", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    log::Error("screenshot {}: cannot write the file", path);
    return false;
  }
  log::Info("screenshot {} ({}x{})", path, w, h);
  return true;
}

}  // namespace rt

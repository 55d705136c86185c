#include "runtime/ui/UiRenderer.h"

#include <cstdint>
#include <filesystem>
#include <thread>

#include <imgui.h>
#include "runtime/render/Gl.h"

#include "runtime/content/Content.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Screen.h"
#include "runtime/render/Texture.h"
#include "runtime/render/Window.h"
#include "runtime/ui/UiFonts.h"
#include "runtime/ui/UiGlDraw.h"
#include "runtime/ui/UiOpaqueAreas.h"
#include "runtime/ui/UiOrder.h"
#include "runtime/ui/UiPainter.h"

namespace rt {

struct UiRenderer::State {
  ImGuiContext* context = nullptr;
  UiFonts fonts;
  UiGlDraw draw;
  struct GpuTexture {
    GLuint id = 0;
    unsigned version = 0;
  };
  std::unordered_map<const Texture*, GpuTexture> textures;
  GLuint fontTexture = 0;
  // The atlas is rasterised on a thread of its own while the first scene loads; the first frame
  // waits for it and uploads it. ImGui is not used meanwhile (its allocation counter is not atomic).
  std::thread fontBuild;
  // This frame's drawing order and opaque areas, found before the scene is drawn.
  std::vector<UiOrder::Node> nodes;
  UiOpaqueAreas opaque;
  bool prepared = false;
};

namespace {

// Uploads the rasterised atlas as a single-channel texture that samples as white with the glyph
// coverage in alpha, which is what the interface's shader expects of an RGBA texture; the CPU copy of
// the pixels is freed once the driver has it.
GLuint UploadFontAtlas(ImFontAtlas& atlas) {
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  GLuint id = 0;
  glGenTextures(1, &id);
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (kGlTextureSwizzle) {
    // One swizzle per channel: the combined GL_TEXTURE_SWIZZLE_RGBA is missing from GLSL ES 3.0 devices.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  } else {
    // Without swizzles (WebGL 2), luminance-alpha pairs sample as white with the coverage in alpha.
    std::vector<unsigned char> pairs(static_cast<std::size_t>(width) * height * 2, 255);
    for (std::size_t i = 0; i < pairs.size() / 2; ++i) pairs[2 * i + 1] = pixels[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 pairs.data());
  }
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  atlas.SetTexID(reinterpret_cast<ImTextureID>(std::uintptr_t(id)));
  // The glyphs' places stay; the pixels are no longer needed.
  atlas.ClearTexData();
  return id;
}

}  // namespace

std::string UiRenderer::DefaultFontDirectory() {
  // A content folder may bring its own fonts (a mod in another script); else the system's DejaVu.
  std::string own = Content::FullPath("fonts");
  std::error_code ec;
  if (std::filesystem::is_regular_file(own + "/DejaVuSans.ttf", ec)) return own;
  return GB_FONT_DIR;
}

UiRenderer::UiRenderer(Runtime& runtime, Renderer& renderer, std::string fontDirectory)
    : runtime_(runtime), renderer_(renderer), state_(std::make_unique<State>()) {
  if (renderer.Headless() || !renderer.Ready()) return;
  IMGUI_CHECKVERSION();
  state_->context = ImGui::CreateContext();
  ImGui::SetCurrentContext(state_->context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  state_->fonts.Load(*io.Fonts, fontDirectory);
  Window* window = Window::Main();
  std::string error;
  if (!state_->draw.Build(window ? window->GlslVersionLine() : "#version 330 core", error)) {
    log::Error("ui: the interface's shader does not build ({}); the interface is not drawn", error);
    ImGui::DestroyContext(state_->context);
    state_->context = nullptr;
    return;
  }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  io.Fonts->Build();  // a browser build without threads: rasterise it now
  io.Fonts->ClearInputData();
#else
  // The font files are freed as soon as the glyphs are rasterised, before the first frame's drawing
  // needs memory of its own.
  state_->fontBuild = std::thread([atlas = io.Fonts] {
    atlas->Build();
    atlas->ClearInputData();
  });
#endif
  overlay_ = renderer_.AddOverlay([this] { Draw(); },
                                  [this](std::vector<Renderer::PixelRect>& covers) { Prepare(covers); });
}

UiRenderer::~UiRenderer() {
  if (overlay_) renderer_.RemoveOverlay(overlay_);
  if (!state_->context) return;
  if (state_->fontBuild.joinable()) state_->fontBuild.join();
  ImGui::SetCurrentContext(state_->context);
  for (auto& [texture, gpu] : state_->textures) glDeleteTextures(1, &gpu.id);
  if (state_->fontTexture) glDeleteTextures(1, &state_->fontTexture);
  ImGui::DestroyContext(state_->context);
}

void* UiRenderer::TextureId(const Texture* texture) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
  auto& gpu = state_->textures[texture];
  if (gpu.id && gpu.version == texture->Version()) return reinterpret_cast<void*>(std::uintptr_t(gpu.id));
  if (!gpu.id) glGenTextures(1, &gpu.id);
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture->smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture->smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->Pixels().data());
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  gpu.version = texture->Version();
  return reinterpret_cast<void*>(std::uintptr_t(gpu.id));
}

void UiRenderer::Prepare() {
  state_->nodes = UiOrder::Collect(runtime_);
  state_->opaque.Find(state_->nodes, float(Screen::Height()));
  state_->prepared = true;
}

void UiRenderer::Prepare(std::vector<Renderer::PixelRect>& covers) {
  Prepare();
  for (const auto& r : state_->opaque.Outermost()) covers.push_back({r.x0, r.y0, r.x1, r.y1});
}

void UiRenderer::Draw() {
  ImGui::SetCurrentContext(state_->context);
  ImGuiIO& io = ImGui::GetIO();
  if (!state_->fontTexture) {
    if (state_->fontBuild.joinable()) state_->fontBuild.join();
    state_->fontTexture = UploadFontAtlas(*io.Fonts);
  }
  io.DisplaySize = ImVec2(float(Screen::Width()), float(Screen::Height()));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  float dt = runtime_.UnscaledDeltaTime();
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  ImGui::NewFrame();
  if (!state_->prepared) Prepare();
  state_->prepared = false;
  UiPainter painter(
      *ImGui::GetBackgroundDrawList(), state_->fonts, float(Screen::Height()),
      [this](const Texture* t) { return TextureId(t); }, runtime_.RealTime());
  painter.SetOpaqueAreas(&state_->opaque);
  for (std::size_t i = 0; i < state_->nodes.size(); ++i) painter.Paint(state_->nodes[i], i);
  ImGui::Render();
  state_->draw.Draw(*ImGui::GetDrawData(), Screen::Width(), Screen::Height());
}

}  // namespace rt

#include "runtime/render/Window.h"

#include <SDL2/SDL.h>
#include <stb/stb_image.h>
#include "runtime/render/Gl.h"
#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/html5.h>
#endif

#include <cstdlib>

#include "runtime/core/Log.h"
#include "runtime/render/GlDriver.h"
#include "runtime/render/Screen.h"

namespace rt {
namespace {
Window* mainWindow = nullptr;

#ifdef __EMSCRIPTEN__
// In a browser the window is the page's canvas, sized by the page (it fills the viewport); SDL follows
// the canvas's CSS size and, with high-DPI allowed, draws at the device pixel ratio.
constexpr const char* kCanvas = "#canvas";

bool InitVideo(bool, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  error = std::string("cannot start SDL video: ") + SDL_GetError();
  return false;
}

void AskForContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL 2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// The page has its own icon.
void SetIcon(SDL_Window*, const std::string&) {}

void FitToPage(int& width, int& height) {
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS &&
      cssWidth >= 1 && cssHeight >= 1) {
    width = static_cast<int>(cssWidth);
    height = static_cast<int>(cssHeight);
  }
}

bool LoadGlFunctions(std::string&) {
  return true;  // WebGL's functions are linked in
}

// WebGL's own GL_RENDERER is a fixed "WebKit WebGL"; the debug extension names the real one
// ("ANGLE (..., SwiftShader driver)"), which tells the renderer whether the GPU is emulated. The
// body is JavaScript, which clang-format would write as C++ (splitting "!==").
// clang-format off
EM_JS(void, UnmaskedGlRenderer, (char* out, int size), {
  var name = "";
  if (typeof GLctx !== "undefined" && GLctx) {
    var info = GLctx.getExtension("WEBGL_debug_renderer_info");
    name = info ? GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL) : GLctx.getParameter(GLctx.RENDERER);
  }
  stringToUTF8(String(name || ""), out, size);
});
// clang-format on
#else
bool InitVideo(bool hidden, std::string& error) {
  const std::string advice = "run with --headless, or under xvfb-run";
  bool chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;  // SDL_VIDEODRIVER counts as chosen
  if (!chosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    // A window nobody can see would run on unnoticed: say so instead. A hidden one (a screenshot)
    // goes straight to the offscreen driver rather than let SDL probe (and complain about) X11 and
    // Wayland first.
    if (!hidden) {
      error = "no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); " + advice;
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  std::string first = SDL_GetError();
  if (!hidden) {
    error = "cannot open the display (" + first + "); " + advice;
    return false;
  }
  // No display to talk to: the offscreen driver renders through EGL without one.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    log::Info("no display ({}); using SDL's offscreen video driver", first);
    return true;
  }
  error = "cannot start SDL video: " + first + "; offscreen driver: " + SDL_GetError();
  return false;
}

// The title bar's and task bar's picture, from a PNG; a missing or broken file costs a warning only.
void SetIcon(SDL_Window* window, const std::string& file) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    log::Warn("window: no icon ({}: {})", file, stbi_failure_reason());
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
  stbi_image_free(pixels);
}

void AskForContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

void FitToPage(int&, int&) {}

bool LoadGlFunctions(std::string& error) {
  glewExperimental = GL_TRUE;
  // glewInit loads the GL entry points first and then probes GLX, which an EGL context (offscreen
  // driver) does not have: that last complaint is harmless.
  GLenum glew = glewInit();
  if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
    error = std::string("cannot load OpenGL functions: ") +
            reinterpret_cast<const char*>(glewGetErrorString(glew));
    return false;
  }
  return true;
}
#endif
}  // namespace

Window::~Window() {
  Close();
}

Window* Window::Main() {
  return mainWindow;
}

bool Window::Open(const Options& options, std::string& error) {
  Close();
  if (!InitVideo(options.hidden, error)) return false;
  videoInited_ = true;
  AskForContext();
  int width = options.width, height = options.height;
  FitToPage(width, height);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  if (!options.iconFile.empty()) SetIcon(window_, options.iconFile);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  KeepGlDriverLoaded();
  if (!LoadGlFunctions(error)) {
    Close();
    return false;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  fullscreen_ = options.fullscreen;
  mainWindow = this;
  RefreshSize();
  log::Info("window {}x{} pixels, video driver {}, GL {}", pixelWidth_, pixelHeight_, VideoDriver(),
            GlRenderer());
  return true;
}

void Window::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoInited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInited_ = false;
  if (mainWindow == this) mainWindow = nullptr;
}

void Window::RefreshSize() {
  if (!window_) return;
  int w = 0, h = 0, units = 0, unitsH = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SDL_GetWindowSize(window_, &units, &unitsH);
  pixelWidth_ = w > 0 ? w : 1;
  pixelHeight_ = h > 0 ? h : 1;
  Screen::SetSize(pixelWidth_, pixelHeight_);
  Screen::SetDpiScale(units > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(units) : 1.0f);
}

void Window::OnResized(int, int) {
  RefreshSize();
}

void Window::SetFullscreen(bool fullscreen) {
  if (!window_ || fullscreen == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warn("fullscreen switch failed: {}", SDL_GetError());
    return;
  }
  fullscreen_ = fullscreen;
  RefreshSize();
}

void Window::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

std::string Window::VideoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

const char* Window::GlslVersionLine() const {
#ifdef __EMSCRIPTEN__
  return "#version 300 es";
#else
  return "#version 330 core";
#endif
}

std::string Window::GlRenderer() const {
  if (!context_) return "";
#ifdef __EMSCRIPTEN__
  char name[256] = {};
  UnmaskedGlRenderer(name, sizeof name);
  if (name[0]) return name;
#endif
  const GLubyte* r = glGetString(GL_RENDERER);
  return r ? reinterpret_cast<const char*>(r) : "";
}

}  // namespace rt

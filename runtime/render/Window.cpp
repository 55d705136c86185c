#include "runtime/render/Window.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdlib>

#include "runtime/core/Log.h"
#include "runtime/render/GlDriver.h"
#include "runtime/render/Screen.h"

namespace rt {
namespace {
Window* mainWindow = nullptr;

bool InitVideo(std::string& error) {
  // Nothing to show a window on: go straight to the offscreen driver rather than let SDL probe (and
  // complain about) X11 and Wayland first.
  if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  std::string first = SDL_GetError();
  // No display to talk to: the offscreen driver renders through EGL without one.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    log::Info("no display ({}); using SDL's offscreen video driver", first);
    return true;
  }
  error = "cannot start SDL video: " + first + "; offscreen driver: " + SDL_GetError();
  return false;
}

void AskForCoreContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}
}  // namespace

Window::~Window() {
  Close();
}

Window* Window::Main() {
  return mainWindow;
}

bool Window::Open(const Options& options, std::string& error) {
  Close();
  if (!InitVideo(error)) return false;
  videoInited_ = true;
  AskForCoreContext();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  KeepGlDriverLoaded();
  glewExperimental = GL_TRUE;
  // glewInit loads the GL entry points first and then probes GLX, which an EGL context (offscreen
  // driver) does not have: that last complaint is harmless.
  GLenum glew = glewInit();
  if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
    error = std::string("cannot load OpenGL functions: ") +
            reinterpret_cast<const char*>(glewGetErrorString(glew));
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

std::string Window::GlRenderer() const {
  if (!context_) return "";
  const GLubyte* r = glGetString(GL_RENDERER);
  return r ? reinterpret_cast<const char*>(r) : "";
}

}  // namespace rt

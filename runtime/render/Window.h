#pragma once
#include <string>

struct SDL_Window;

namespace rt {

// The game's SDL2 window with an OpenGL 3.3 core context (in a browser: the page's canvas with
// WebGL 2). It does not pump SDL events: the input module polls them, tells the window about size
// changes (OnResized) and owns quit requests.
// Without a display (no X server, no Wayland) a hidden window (screenshots) falls back to SDL's
// "offscreen" video driver, which still gives a real GL context on Mesa's software renderer, so
// screenshots work anywhere; a window meant to be seen fails with a line saying so, unless
// SDL_VIDEODRIVER asks for the offscreen driver itself.
class Window {
 public:
  struct Options {
    std::string title = "gridblast";
    int width = 540;  // window units; portrait by default
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;   // never shown (screenshot runs): frames are drawn all the same
    std::string iconFile;  // a PNG for the title bar and task bar; "" for none
  };

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and its GL context and makes it current; false (with `error` filled) when SDL or
  // GL cannot give one. Updates Screen with the drawable size.
  bool Open(const Options& options, std::string& error);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  // The window that was opened last and is still open (the UI module draws into it).
  static Window* Main();

  // The size changed (from the input module's SDL_WINDOWEVENT_SIZE_CHANGED); arguments in window
  // units. Re-reads the drawable size in pixels and updates Screen.
  void OnResized(int width, int height);
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool Fullscreen() const { return fullscreen_; }

  void Swap();

  // Drawable size in pixels (larger than the window size on a high-DPI display).
  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }
  // The SDL video driver in use ("x11", "wayland", "offscreen").
  std::string VideoDriver() const;
  // "llvmpipe (LLVM 15...)": what GL_RENDERER says.
  std::string GlRenderer() const;

  SDL_Window* SdlWindow() const { return window_; }
  void* GlContext() const { return context_; }  // an SDL_GLContext
  // The #version line of this context's shaders: GLSL 3.30 core, or GLSL ES 3.00 under WebGL 2.
  const char* GlslVersionLine() const;

 private:
  void RefreshSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool videoInited_ = false;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
};

}  // namespace rt

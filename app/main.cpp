#include <CLI/CLI.hpp>

#include <chrono>
#include <memory>

#include "runtime/content/ContentCheck.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Screen.h"
#include "runtime/render/Window.h"

int main(int argc, char** argv) {
  CLI::App app{"gridblast: a grid arena bomber for touch screens"};
  bool headless = false;
  long frames = 0;
  int width = rt::Screen::kDefaultWidth;
  int height = rt::Screen::kDefaultHeight;
  bool fullscreen = false;
  std::string screenshot;
  app.add_flag("--headless", headless, "Run without a window, sound or GPU");
  app.add_option("--frames", frames, "Stop after N frames (0: run until closed)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--width", width, "Screen width in pixels (default 540)")->check(CLI::Range(16, 16384));
  app.add_option("--height", height, "Screen height in pixels (default 960)")->check(CLI::Range(16, 16384));
  app.add_flag("--fullscreen", fullscreen, "Start in fullscreen (F11 switches)");
  app.add_option("--screenshot", screenshot,
                 "Draw --frames frames (5 if not given), write the last one to FILE as PNG and exit; works "
                 "without a display through SDL's offscreen driver");
  std::string checkContent;
  auto* checkContentOption =
      app.add_option("--check-content", checkContent,
                     "Check every file under DIR (default: the shipped content), print each error, exit 1 if "
                     "any, 0 otherwise")
          ->expected(0, 1)
          ->type_name("[DIR]");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (*checkContentOption) return rt::RunContentCheck(checkContent);
  if (headless && !screenshot.empty()) {
    rt::log::Error(
        "--screenshot {} needs drawing and --headless draws nothing; drop --headless (no display is "
        "needed)",
        screenshot);
    return 2;
  }

  rt::Screen::SetSize(width, height);
  rt::Runtime runtime;
  std::unique_ptr<rt::Window> window;
  if (!headless) {
    rt::Window::Options options;
    options.width = width;
    options.height = height;
    options.fullscreen = fullscreen;
    options.hidden = !screenshot.empty();
    options.vsync = screenshot.empty();
    window = std::make_unique<rt::Window>();
    std::string error;
    if (!window->Open(options, error)) {
      rt::log::Error("{}", error);
      return 1;
    }
  }
  rt::InputSystem input(runtime, window != nullptr);
  input.OnWindowResized.Add([&](int w, int h) {
    if (window) window->OnResized(w, h);
  });
  rt::Renderer renderer(runtime, window.get());

  runtime.RegisterScene("Empty", [](rt::Runtime& r) { r.CreateObject("Empty"); });
  runtime.LoadSceneNow("Empty");

  // Headless and screenshot runs step exactly 1/60 s per frame, so they are reproducible.
  bool fixedStep = headless || !screenshot.empty();
  long total = frames > 0 ? frames : !screenshot.empty() ? 5 : headless ? 600 : 0;
  auto last = std::chrono::steady_clock::now();
  for (long i = 0; total == 0 || i < total; ++i) {
    float dt = rt::Time::kHeadlessStep;
    if (!fixedStep) {
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    runtime.Frame(dt);
    if (window && input.KeyDown("f11")) window->ToggleFullscreen();
    if (input.QuitRequested()) break;
  }
  if (!screenshot.empty() && !renderer.Screenshot(screenshot)) return 1;
  return 0;
}

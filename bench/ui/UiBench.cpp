/*
 * Measures the UI at growing button counts in two ways: sending pointer events through the event
 * system, and running whole frames with the UI drawn. Both benchmarks build their scene with
 * BuildPanels before the timing loop, so only the events or frames are timed. The routing one
 * opens no window and runs no frame; the drawing one opens a window first and, if that fails,
 * reports the error and measures nothing.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/core/Runtime.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Screen.h"
#include "runtime/render/Window.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiRenderer.h"

namespace {

// A canvas with a full-screen input area and `count` panels, each a button with a label, in a grid.
void BuildPanels(rt::Runtime& runtime, int count) {
  rt::Screen::SetSize(540, 960);
  rt::SceneObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<rt::Canvas>();
  rt::SceneObject& area = runtime.CreateObject("Area", &canvas);
  auto& ar = area.AddComponent<rt::RectTransform>();
  ar.anchorMin = {0, 0};
  ar.anchorMax = {1, 1};
  ar.sizeDelta = {0, 0};
  area.AddComponent<rt::Image>().color = {0, 0, 0, 0};
  for (int i = 0; i < count; ++i) {
    rt::SceneObject& b = runtime.CreateObject("Button" + std::to_string(i), &canvas);
    auto& r = b.AddComponent<rt::RectTransform>();
    r.anchorMin = r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    r.sizeDelta = {100, 60};
    // Columns are 108 apart and rows 64 apart, which leaves gaps of 8 and 4 between the 100 by 60
    // buttons. Button 57 goes to column 7, row 5: {756, -320}. Ten columns by 30 rows give 300
    // separate cells; from i = 300 on, buttons would land on earlier ones.
    r.anchoredPosition = {float(i % 10) * 108, -float(i / 10 % 30) * 64};
    b.AddComponent<rt::Image>().color = {0.9f, 0.6f, 0.2f, 1};
    b.AddComponent<rt::Button>();
    rt::SceneObject& l = runtime.CreateObject("Label", &b);
    auto& lr = l.AddComponent<rt::RectTransform>();
    lr.anchorMin = {0, 0};
    lr.anchorMax = {1, 1};
    lr.sizeDelta = {0, 0};
    auto& t = l.AddComponent<rt::Text>();
    t.text = "LVL. " + std::to_string(i);
    t.fontSize = 28;
    t.alignment = rt::TextAlignment::MiddleCenter;
  }
}

// One frame of input: a finger goes down, drags across the screen and lifts, over `count` buttons.
void BM_RouteDragOverPanels(benchmark::State& state) {
  rt::Runtime runtime;
  rt::InputSystem input(runtime);
  rt::EventSystem events(runtime, &input);
  BuildPanels(runtime, int(state.range(0)));
  for (auto _ : state) {
    events.Handle(rt::InputEvent::Pointer(rt::PointerPhase::Down, {270, 900}));
    // x runs from 290 to 430 in steps of 20, so the lift below comes where the last move ended.
    for (int i = 1; i <= 8; ++i)
      events.Handle(rt::InputEvent::Pointer(rt::PointerPhase::Move, {270.0f + float(i) * 20, 900}));
    events.Handle(rt::InputEvent::Pointer(rt::PointerPhase::Up, {430, 900}));
  }
  // One down, eight moves and one up make ten events per iteration.
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_RouteDragOverPanels)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// A whole frame drawn on the software renderer with `count` buttons and labels over an empty scene.
void BM_DrawPanels(benchmark::State& state) {
  rt::Runtime runtime;
  rt::Window window;
  rt::Window::Options options;
  options.width = 540;
  options.height = 960;
  options.vsync = false;
  std::string error;
  if (!window.Open(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Declared after runtime and window, so it is destroyed before them.
  rt::Renderer renderer(runtime, &window);
  renderer.present = false;
  rt::UiRenderer ui(runtime, renderer);
  runtime.CreateObject("Camera").AddComponent<rt::Camera>();
  // With 0 panels the canvas and its full-screen image are still built, so that run is the base
  // cost to compare the others with.
  BuildPanels(runtime, int(state.range(0)));
  for (auto _ : state) runtime.Frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawPanels)->Arg(0)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

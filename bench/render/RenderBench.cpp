// Whole frames (simulation, shadow pass, scene, particles, copy to the window) of an arena of 1,000
// cubes and 300 live particles seen from the game's high camera.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/ParticleSystem.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Window.h"

namespace {

void BuildArena(rt::Runtime& runtime, std::vector<std::unique_ptr<rt::Material>>& materials) {
  for (int i = 0; i < 4; ++i) {
    materials.push_back(std::make_unique<rt::Material>());
    materials.back()->color = {0.3f + 0.2f * static_cast<float>(i), 0.8f - 0.15f * static_cast<float>(i),
                               0.4f, 1};
  }
  rt::SceneObject& cam = runtime.CreateObject("Camera");
  // High enough to see every cube of the arena.
  cam.GetTransform().SetPosition({0, 38, -28});
  cam.GetTransform().SetLookRotation(rt::Vec3(0, 0, 1) - rt::Vec3(0, 38, -28));
  cam.AddComponent<rt::Camera>();
  rt::SceneObject& sun = runtime.CreateObject("Sun");
  sun.GetTransform().SetLookRotation({0.4f, -1, 0.3f});
  sun.AddComponent<rt::Light>();
  rt::SceneObject& floor = runtime.CreateObject("Floor");
  floor.GetTransform().SetLocalScale({3, 1, 5});
  floor.AddComponent<rt::MeshRenderer>().mesh = "plane";
  // 25 x 40 cubes on the grid's cell centres, the long side away from the camera.
  for (int x = 0; x < 25; ++x)
    for (int z = 0; z < 40; ++z) {
      rt::SceneObject& o = runtime.CreateObject("Box");
      o.GetTransform().SetPosition({static_cast<float>(x) - 12.5f, 0.5f, static_cast<float>(z) - 19.5f});
      o.GetTransform().SetLocalScale(rt::Vec3(0.8f));
      o.AddComponent<rt::MeshRenderer>().material = materials[static_cast<std::size_t>((x + z) % 4)].get();
    }
  // Three looping effects of 100 particles each (10 per second living 10 s).
  for (int i = 0; i < 3; ++i) {
    rt::SceneObject& fx = runtime.CreateObject("Sparks");
    fx.GetTransform().SetPosition({static_cast<float>(i) * 4 - 4, 1, 0});
    auto& ps = fx.AddComponent<rt::ParticleSystem>();
    ps.loop = true;
    ps.duration = 1;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 10}};
    ps.startLifetime = 10;
    ps.startSpeed = 0.3f;
    ps.maxParticles = 100;
    ps.startColor = {1, 0.8f, 0.2f, 1};
    ps.endColor = {1, 0.2f, 0.1f, 0.2f};
  }
}

void BM_Frame(benchmark::State& state) {
  rt::log::SetConsoleLevel(rt::log::Level::Warn);
  rt::Window window;
  rt::Window::Options options;
  options.width = static_cast<int>(state.range(0));
  options.height = static_cast<int>(state.range(1));
  options.vsync = false;
  std::string error;
  if (!window.Open(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    rt::Runtime runtime;
    rt::Renderer renderer(runtime, &window);
    renderer.shadows = state.range(2) != 0;
    std::vector<std::unique_ptr<rt::Material>> materials;
    BuildArena(runtime, materials);
    // Fill the effects to their 300 particles before measuring.
    for (int i = 0; i < 700; ++i) {
      for (auto* ps : rt::ParticleSystem::Live()) ps->Simulate(1.0f / 60);
    }
    runtime.Frame(rt::Time::kHeadlessStep);
    glFinish();
    for (auto _ : state) {
      runtime.Frame(rt::Time::kHeadlessStep);
      glFinish();  // the software renderer works on other threads: count the whole frame
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = renderer.LastStats().meshesDrawn;
    state.counters["particles"] = renderer.LastStats().particlesDrawn;
    state.counters["drawCalls"] = renderer.LastStats().drawCalls;
  }
  window.Close();
}
// Width, height, shadows on or off.
BENCHMARK(BM_Frame)
    ->ArgNames({"width", "height", "shadows"})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  // Without a display the offscreen driver still gives Mesa's software GL.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

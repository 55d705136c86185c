#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Session.h"
#include "game/progression/LevelManager.h"
#include "runtime/content/ErrorList.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/SceneLoader.h"
#include "tests/support/TempDirectory.h"
#include "tools/genarena/ArenaLayout.h"

namespace {

namespace fs = std::filesystem;

// The arenas of the size rows: walls, pillars and boxes on 30 % of the free cells, a player and a
// portal, no enemies. What a frame costs here is the runtime's own cost per object.
gridblast::arena::ArenaPlan BoxArena(int size) {
  gridblast::arena::ArenaPlan plan;
  plan.size = size;
  plan.boxes = static_cast<int>(0.3 * gridblast::arena::FreeCells(plan));
  return plan;
}

// A headless session on a generated arena, written to a scene file as `--scene` would read it.
struct ArenaSession {
  gbtest::TempDirectory folder;
  fs::path scene;
  std::unique_ptr<gridblast::Session> session;

  explicit ArenaSession(const gridblast::arena::ArenaPlan& plan) {
    scene = folder.Path() / ("Arena" + std::to_string(plan.size) + ".json");
    std::ofstream(scene) << gridblast::arena::SceneText(plan);
    gridblast::Options options;
    options.headless = true;
    options.seed = 1;
    options.scene = scene.string();
    options.dataDir = (folder.Path() / "data").string();
    session = std::make_unique<gridblast::Session>(options);
    if (!session->Start()) session.reset();
  }
  rt::Runtime& Runtime() { return session->Runtime(); }
};

// Headless frames of play with no bot: the shop is closed as PLAY closes it, then every frame runs the
// full loop (physics sync and triggers, every component's update, routines, UI routing) with the
// player standing still. The size rows want this to grow with the number of objects, no faster.
void BM_GeneratedArena(benchmark::State& state) {
  ArenaSession arena(BoxArena(static_cast<int>(state.range(0))));
  if (!arena.session) {
    state.SkipWithError("the arena did not load");
    return;
  }
  arena.session->Step();  // the level manager opens the shop at its start
  if (auto* manager = arena.Runtime().FindObjectOfType<gridblast::LevelManager>())
    if (rt::SceneObject* shop = manager->upgradePanel.Get()) shop->SetActive(false);
  for (int i = 0; i < 10; ++i) arena.session->Step();
  for (auto _ : state) arena.session->Step();
  state.counters["objects"] = static_cast<double>(arena.Runtime().Objects().size());
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GeneratedArena)->Arg(63)->Arg(127)->Iterations(600)->Unit(benchmark::kMicrosecond);

// Headless frames with the bot planning on a generated arena, alone and with one collider left far
// outside it. The bot's grid spans the arena's floor, so the stray collider must cost nothing: both
// rows want the same time and memory.
void BM_BotOnArena(benchmark::State& state, bool stray) {
  gbtest::TempDirectory folder;
  rt::Json scene = rt::Json::parse(gridblast::arena::SceneText(BoxArena(static_cast<int>(state.range(0)))));
  if (stray)
    scene["objects"].push_back({{"name", "Stray"},
                                {"position", {20000.5, 0.5, -20000.5}},
                                {"components", {{{"type", "BoxCollider"}}}}});
  fs::path file = folder.Path() / "BotArena.json";
  std::ofstream(file) << scene.dump();
  gridblast::Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 1;
  options.scene = file.string();
  options.dataDir = (folder.Path() / "data").string();
  gridblast::Session session(options);
  if (!session.Start()) {
    state.SkipWithError("the arena did not load");
    return;
  }
  for (auto _ : state) session.Step();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_BotOnArena, Alone, false)->Arg(127)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BotOnArena, StrayColliderFarAway, true)
    ->Arg(127)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// Loading a generated arena from its file, as `--scene` does: reading and checking the scene, then
// creating every object. Tearing down the arena loaded before is not counted.
void BM_LoadArena(benchmark::State& state) {
  ArenaSession arena(BoxArena(static_cast<int>(state.range(0))));
  if (!arena.session) {
    state.SkipWithError("the arena did not load");
    return;
  }
  rt::Runtime& runtime = arena.Runtime();
  runtime.RegisterScene("Empty", [](rt::Runtime&) {});
  const std::string file = fs::absolute(arena.scene).string();
  for (auto _ : state) {
    state.PauseTiming();
    runtime.LoadSceneNow("Empty");
    state.ResumeTiming();
    rt::ErrorList errors;
    auto build = rt::SceneLoader::PrepareFile(file, errors);
    if (!build) {
      state.SkipWithError("the arena did not load");
      return;
    }
    runtime.RegisterScene("Arena", build);
    runtime.LoadSceneNow("Arena");
  }
  state.counters["objects"] = static_cast<double>(runtime.Objects().size());
}
BENCHMARK(BM_LoadArena)->Arg(63)->Arg(127)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

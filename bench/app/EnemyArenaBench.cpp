#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunObserver.h"
#include "app/Session.h"
#include "game/enemies/ZombieAI.h"
#include "tests/support/TempDirectory.h"
#include "tools/genarena/ArenaLayout.h"

namespace {

namespace fs = std::filesystem;

using gridblast::arena::ArenaPlan;

ArenaPlan WithZombies(ArenaPlan plan, int zombies) {
  plan.enemies.push_back({.symbol = 'z', .templateName = "templates/Zombie", .count = zombies});
  return plan;
}

ArenaPlan CrowdedArena() {
  ArenaPlan plan;
  plan.size = 21;
  plan.boxes = 100;
  return WithZombies(plan, 20);
}

ArenaPlan HordeArena() {
  ArenaPlan plan;
  plan.size = 49;
  plan.pillars = false;
  plan.playerClearance = 4;
  plan.enemyDistance = 10;
  return WithZombies(plan, 500);
}

// Whole-game throughput headless on an arena with enemies. The scene lies outside the level list, so
// the zombies get no per-level statistics and keep the values of their template: that changes how
// hard they hit, not what a frame costs. Every frame runs the full loop (physics triggers, the
// zombies' routines and rays, the character movers, the animators, UI routing, and the bot's planning
// when it plays). The bot retries a lost round, so those reloads count too.
void BM_EnemyArena(benchmark::State& state, ArenaPlan plan, bool autoplay) {
  gbtest::TempDirectory folder;
  fs::path scene = folder.Path() / "EnemyArena.json";
  std::ofstream(scene) << gridblast::arena::SceneText(plan);
  gridblast::Options options;
  options.headless = true;
  options.autoplay = autoplay;
  options.seed = 1;
  options.scene = scene.string();
  options.dataDir = (folder.Path() / "data").string();
  gridblast::Session session(options);
  if (!session.Start()) {
    state.SkipWithError("the arena did not load");
    return;
  }
  const std::string arena = session.Runtime().ActiveSceneName();
  int rounds = 0;
  bool over = false;
  for (auto _ : state) {
    session.Step();
    bool ended = session.Observer().Result().has_value();
    if (ended && !over) ++rounds;
    over = ended;
    // A won round moves on to a level of the list; the measurement stays on the arena.
    if (session.Runtime().ActiveSceneName() != arena) {
      state.PauseTiming();
      session.Runtime().LoadSceneNow(arena);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rounds"] = rounds;
  state.counters["zombiesLeft"] =
      static_cast<double>(session.Runtime().FindObjectsOfType<gridblast::ZombieAI>().size());
}
BENCHMARK_CAPTURE(BM_EnemyArena, Zombies20Boxes100_Bot, CrowdedArena(), true)
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnemyArena, Zombies20Boxes100_NoBot, CrowdedArena(), false)
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnemyArena, Zombies500Open_Bot, HordeArena(), true)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnemyArena, Zombies500Open_NoBot, HordeArena(), false)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

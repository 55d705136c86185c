#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../../tests/storage/TempDirectory.h"
#include "app/RunObserver.h"
#include "app/Session.h"
#include "game/enemies/ZombieAI.h"

namespace {

namespace fs = std::filesystem;

// An arena laid out as a level map ('#' wall, '-' floor, 'B' box, 'z' zombie, 'P' player, 'E' portal),
// row 0 being the far side, like the shipped levels.
struct ArenaPlan {
  int size = 21;        // cells along each side, walls included
  bool pillars = true;  // a wall on every cell whose row and column are both even
  int boxes = 0;
  int zombies = 0;
  int playerClearance = 3;  // no box or zombie this close (in steps) to the player's start
  int zombieDistance = 8;   // no zombie closer than this (in steps) to the player's start
};

std::vector<std::string> LayOut(const ArenaPlan& plan) {
  const int n = plan.size;
  std::vector<std::string> rows(static_cast<std::size_t>(n), std::string(static_cast<std::size_t>(n), '-'));
  auto at = [&](int r, int c) -> char& {
    return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  };
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      bool border = r == 0 || c == 0 || r == n - 1 || c == n - 1;
      if (border || (plan.pillars && r % 2 == 0 && c % 2 == 0)) at(r, c) = '#';
    }
  // The player starts in the near left corner and the portal waits in the far right one, so a round
  // crosses the whole arena.
  const int pr = n - 2, pc = 1;
  at(pr, pc) = 'P';
  at(1, n - 2) = 'E';

  std::vector<std::pair<int, int>> free;
  for (int r = 1; r < n - 1; ++r)
    for (int c = 1; c < n - 1; ++c)
      if (at(r, c) == '-' && std::abs(r - pr) + std::abs(c - pc) > plan.playerClearance)
        free.emplace_back(r, c);
  // minstd_rand is fully specified by the standard, so every machine measures the same arena.
  std::minstd_rand random(20240611);
  for (std::size_t i = free.size(); i > 1; --i) std::swap(free[i - 1], free[random() % i]);

  int zombies = plan.zombies, boxes = plan.boxes;
  for (auto [r, c] : free)
    if (zombies > 0 && std::abs(r - pr) + std::abs(c - pc) >= plan.zombieDistance) {
      at(r, c) = 'z';
      --zombies;
    }
  for (auto [r, c] : free)
    if (boxes > 0 && at(r, c) == '-') {
      at(r, c) = 'B';
      --boxes;
    }
  return rows;
}

// The scene file of an arena, built from the shipped templates exactly as the levels are.
std::string SceneText(const std::vector<std::string>& rows) {
  std::string text =
      "{\n"
      "  \"include\": [{\"template\": \"templates/Rig\",\n"
      "               \"overrides\": {\"Main Camera/LerpCameraController\": {\"target\": \"Player\"}}}],\n"
      "  \"map\": [";
  for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? ",\n          \"" : "\"") + rows[i] + "\"";
  text +=
      "],\n"
      "  \"legend\": {\n"
      "    \"#\": \"templates/Wall\",\n"
      "    \"-\": \"templates/Floor\",\n"
      "    \"B\": [\"templates/Floor\", \"templates/Box\"],\n"
      "    \"P\": [\"templates/Floor\", \"templates/LevelPlayer\"],\n"
      "    \"E\": [\"templates/Floor\", \"templates/Portal\"],\n"
      "    \"z\": [\"templates/Floor\", \"templates/Zombie\"]\n"
      "  }\n"
      "}\n";
  return text;
}

ArenaPlan CrowdedArena() {
  ArenaPlan plan;
  plan.size = 21;
  plan.boxes = 100;
  plan.zombies = 20;
  return plan;
}

ArenaPlan HordeArena() {
  ArenaPlan plan;
  plan.size = 49;
  plan.pillars = false;
  plan.zombies = 500;
  plan.playerClearance = 4;
  plan.zombieDistance = 10;
  return plan;
}

// Whole-game throughput headless on an arena with enemies. The scene lies outside the level list, so
// the zombies get no per-level statistics and keep the values of their template: that changes how
// hard they hit, not what a frame costs. Every frame runs the full loop (physics triggers, the
// zombies' routines and rays, the character movers, the animators, UI routing, and the bot's planning
// when it plays). The bot retries a lost round, so those reloads count too.
void BM_EnemyArena(benchmark::State& state, ArenaPlan plan, bool autoplay) {
  rt::test::TempDirectory folder;
  fs::path scene = folder.Path() / "EnemyArena.json";
  std::ofstream(scene) << SceneText(LayOut(plan));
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

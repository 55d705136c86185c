#include <benchmark/benchmark.h>

#include "app/Session.h"
#include "tests/support/TempDirectory.h"

namespace {

// Whole-game throughput headless: the bot plays a level (shop, walking, bombs, blasts, bonuses) and
// every frame runs the full loop of physics, game code, routines and UI routing.
void BM_BotPlaysLevel(benchmark::State& state, const char* level) {
  gbtest::TempDirectory data;
  gridblast::Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 1;
  options.level = level;
  options.dataDir = data.Path().string();
  gridblast::Session session(options);
  if (!session.Start()) {
    state.SkipWithError("the level did not load");
    return;
  }
  for (auto _ : state) session.Step();
  state.SetItemsProcessed(state.iterations());
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_BotPlaysLevel, Level1, "Level1")->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BotPlaysLevel, Level4, "Level4")->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

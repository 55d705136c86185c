/*
 * Measures what the bare runtime costs per component, per routine and per object, with no content
 * or physics involved. The component does nothing but count, either in its per-frame update or in
 * an endless routine, so the time goes to the runtime's own bookkeeping. Each benchmark fills a
 * runtime of its own and drives it with Frame, counting 10,000 items per iteration.
 */
#include <benchmark/benchmark.h>

#include "runtime/core/Runtime.h"

namespace {

class Ticker : public rt::Component {
 public:
  int ticks = 0;
  void OnUpdate() override { ++ticks; }
  rt::Routine Loop() {
    for (;;) {
      ++ticks;
      co_await rt::NextFrame{};
    }
  }
};

// One frame with 10,000 updating components.
void BM_Update10k(benchmark::State& state) {
  rt::Runtime runtime;
  for (int i = 0; i < 10000; ++i) runtime.CreateObject("o").AddComponent<Ticker>();
  // One frame ahead of the timing, so work done only on a component's first frame is not counted.
  runtime.Frame();
  for (auto _ : state) runtime.Frame();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Update10k)->Unit(benchmark::kMicrosecond);

// One frame resuming 10,000 routines that wait a frame.
void BM_Routines10k(benchmark::State& state) {
  rt::Runtime runtime;
  auto& holder = runtime.CreateObject("holder");
  auto& t = holder.AddComponent<Ticker>();
  // Keeps the component's own update out of the frame, leaving the routines as the load.
  t.SetEnabled(false);
  for (int i = 0; i < 10000; ++i) t.StartRoutine(t.Loop());
  for (auto _ : state) runtime.Frame();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Routines10k)->Unit(benchmark::kMicrosecond);

// Creating 10,000 objects with a component and destroying them at the end of a frame.
void BM_CreateDestroy10k(benchmark::State& state) {
  rt::Runtime runtime;
  std::vector<rt::SceneObject*> made;
  // clear() keeps this capacity, so the list itself allocates nothing inside the loop.
  made.reserve(10000);
  for (auto _ : state) {
    made.clear();
    for (int i = 0; i < 10000; ++i) {
      auto& o = runtime.CreateObject("o");
      o.AddComponent<Ticker>();
      made.push_back(&o);
    }
    for (auto* o : made) runtime.Destroy(*o);
    runtime.Frame();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CreateDestroy10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

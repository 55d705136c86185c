// Query and mover costs in an arena of 500 unit boxes and 50 characters (capsules), on a floor slab.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "runtime/core/Runtime.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CharacterMover.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/PhysicsWorld.h"

namespace {

using rt::Vec3;
constexpr int kSide = 40;  // arena cells per side
constexpr int kBoxes = 500, kCharacters = 50;

// The world is built on the runtime, so the runtime must stay declared before it: members are
// constructed in this order and destroyed in reverse.
struct Arena {
  rt::Runtime runtime;
  rt::PhysicsWorld world{runtime};
  std::vector<rt::CharacterMover*> movers;
  std::vector<Vec3> cells;  // free cell centres
  // A fixed seed gives the same layout on every run. Axis and Cell draw from the same generator,
  // so the samples of a benchmark on the shared arena also depend on which ones drew before it.
  std::mt19937 rng{7};

  // With volumes, every character carries a zombie's two trigger volumes, reporting `reported`.
  explicit Arena(bool volumes = false, int reported = 8) {
    auto& floor = runtime.CreateObject("floor");
    floor.SetLayer(1);
    // Half the slab's height below zero puts its top at y = 0, and half its width along x and z
    // makes it cover 0 to 40, the span of the cells.
    floor.GetTransform().SetPosition({kSide / 2.0f, -0.5f, kSide / 2.0f});
    floor.AddComponent<rt::BoxCollider>().size = {kSide, 1, kSide};
    std::vector<std::pair<int, int>> all;
    for (int x = 0; x < kSide; ++x)
      for (int z = 0; z < kSide; ++z) all.push_back({x, z});
    // After the shuffle the list is cut into ranges that do not overlap: entries 0 to 499 take
    // boxes, 500 to 549 characters, and the other 1,050 stay free. No two things share a cell.
    std::shuffle(all.begin(), all.end(), rng);
    for (int i = 0; i < kBoxes; ++i) {
      auto& o = runtime.CreateObject("box");
      o.SetLayer(4);
      o.GetTransform().SetPosition({all[i].first + 0.5f, 0.5f, all[i].second + 0.5f});
      o.AddComponent<rt::BoxCollider>();
    }
    for (int i = kBoxes; i < kBoxes + kCharacters; ++i) {
      auto& o = runtime.CreateObject("character");
      // Layer 8 marks the player and layer 3 the other 49, which lets a volume report one group or
      // the other.
      o.SetLayer(i == kBoxes ? 8 : 3);  // the first one is the player
      o.GetTransform().SetPosition({all[i].first + 0.5f, 0, all[i].second + 0.5f});
      auto& m = o.AddComponent<rt::CharacterMover>();
      m.radius = 0.4f;
      m.height = 1.6f;
      // Half the height, so the capsule stands with its foot at the object's own position, on the
      // floor.
      m.center = {0, 0.8f, 0};
      movers.push_back(&m);
      if (volumes) {
        // A zombie's sight and near volumes, reporting the character layer.
        for (float size : {9.0f, 3.0f}) {
          // Created as a child of the character, so it moves along with it.
          auto& v = runtime.CreateObject("volume", &o);
          v.SetLayer(7);
          auto& box = v.AddComponent<rt::BoxCollider>();
          box.size = {size, 2, size};
          box.isTrigger = true;
          box.reportLayers = rt::LayerSet::Of(reported);
        }
      }
    }
    for (std::size_t i = kBoxes + kCharacters; i < all.size(); ++i)
      cells.push_back({all[i].first + 0.5f, 0.5f, all[i].second + 0.5f});
    // The query benchmarks never step the world themselves, so this is the one step their
    // colliders get.
    world.PhysicsStep();
  }

  Vec3 Axis() {
    static const Vec3 axes[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    return axes[rng() % 4];
  }
  Vec3 Cell() { return cells[rng() % cells.size()]; }
};

// Built on first use and shared by the benchmarks that only query. Those that move characters
// build their own arena, as they would otherwise change the scene the queries are measured on.
Arena& Shared() {
  static Arena arena;
  return arena;
}

void BM_RayCastAxis(benchmark::State& state) {
  Arena& a = Shared();
  std::vector<std::pair<Vec3, Vec3>> rays;
  // Drawn before the timing starts, so the random generator is not measured.
  for (int i = 0; i < 1024; ++i) rays.push_back({a.Cell(), a.Axis()});
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    // The mask wraps the index only because 1,024 is a power of two; another sample count would
    // need another way to wrap.
    auto& r = rays[i++ & 1023];
    hits += bool(rt::Physics::RayCast(r.first, r.second));
  }
  state.counters["hit%"] = 100.0 * hits / state.iterations();
}
BENCHMARK(BM_RayCastAxis);

void BM_RayCastAnyDirection(benchmark::State& state) {
  Arena& a = Shared();
  std::uniform_real_distribution<float> angle(0, 6.2831853f);
  std::vector<std::pair<Vec3, Vec3>> rays;
  for (int i = 0; i < 1024; ++i) {
    float t = angle(a.rng);
    // Starts at y = 0.8, below the tops of the boxes, and sinks 0.02 per unit travelled, so a ray
    // that meets nothing else would need 40 units, a whole arena side, to come down to the floor.
    rays.push_back({a.Cell() + Vec3(0, 0.3f, 0), {std::cos(t), -0.02f, std::sin(t)}});
  }
  std::size_t i = 0;
  for (auto _ : state) {
    auto& r = rays[i++ & 1023];
    benchmark::DoNotOptimize(rt::Physics::RayCast(r.first, r.second));
  }
}
BENCHMARK(BM_RayCastAnyDirection);

// The blast line: half-size 1/2.1, three units along a grid axis.
void BM_BoxCastBlastLine(benchmark::State& state) {
  Arena& a = Shared();
  std::vector<std::pair<Vec3, Vec3>> lines;
  for (int i = 0; i < 1024; ++i) lines.push_back({a.Cell(), a.Axis()});
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    auto& l = lines[i++ & 1023];
    // The half-size is about 0.476, just under half a cell, so a line from a cell centre stays
    // clear of boxes in the rows beside it, which begin 0.5 away. The layers take in boxes and
    // characters but not the floor or the player.
    hits += bool(rt::Physics::BoxCast(l.first, Vec3(1 / 2.1f), l.second, 3,
                                      rt::LayerSet::Of(3) | rt::LayerSet::Of(4)));
  }
  state.counters["hit%"] = 100.0 * hits / state.iterations();
}
BENCHMARK(BM_BoxCastBlastLine);

void BM_OverlapSphere(benchmark::State& state) {
  Arena& a = Shared();
  // The argument is in tenths: 4 gives 0.4, which stays inside the cell, and 10 gives 1.0, which
  // reaches half a unit into its neighbours.
  float radius = state.range(0) / 10.0f;
  std::vector<Vec3> centres;
  for (int i = 0; i < 1024; ++i) centres.push_back(a.Cell());
  std::size_t i = 0, found = 0;
  // Every layer but the floor's. The larger sphere, centred at y = 0.5, would otherwise count the
  // slab each time.
  const rt::LayerSet notFloor{~rt::LayerSet::Of(1).bits};
  for (auto _ : state) found += rt::Physics::OverlapSphere(centres[i++ & 1023], radius, notFloor).size();
  state.counters["found"] = double(found) / state.iterations();
}
BENCHMARK(BM_OverlapSphere)->Arg(4)->Arg(10);

// One frame of walking for every character: one Move each, as the character motion makes it.
void BM_FiftyMoversOneFrame(benchmark::State& state) {
  Arena a;
  std::uniform_real_distribution<float> angle(0, 6.2831853f);
  std::vector<Vec3> heading;
  for (std::size_t i = 0; i < a.movers.size(); ++i) {
    float t = angle(a.rng);
    // Four units per second. Move takes a distance, so the loop divides by 60 for one frame, with
    // gravity added as a constant velocity that presses the character down.
    heading.push_back(Vec3(std::cos(t), 0, std::sin(t)) * 4.0f);
  }
  int frame = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < a.movers.size(); ++i)
      a.movers[i]->Move((heading[i] + rt::Physics::Gravity()) / 60.0f);
    // Every 120 frames, two seconds of walking, each heading makes a quarter turn: (4, 0, 0)
    // becomes (0, 0, 4).
    if (++frame % 120 == 0)
      for (auto& h : heading) h = Vec3(-h.z, 0, h.x);  // turn now and then so nobody stays pinned
  }
}
BENCHMARK(BM_FiftyMoversOneFrame)->Unit(benchmark::kMicrosecond);

// The physics step of a frame with 100 trigger volumes (two per character) following their walkers:
// reporting the player only (as zombies do), or reporting every character (many deep overlaps).
void BM_PhysicsStepWithVolumes(benchmark::State& state) {
  // Argument 0 makes the volumes report layer 8, the one player; 1 makes them report layer 3, the
  // other 49 characters.
  Arena a(true, state.range(0) ? 3 : 8);
  std::vector<Vec3> heading(a.movers.size(), Vec3(0));
  std::uniform_real_distribution<float> angle(0, 6.2831853f);
  for (auto& h : heading) {
    float t = angle(a.rng);
    h = Vec3(std::cos(t), 0, std::sin(t)) * 4.0f;
  }
  for (auto _ : state) {
    // Walking is needed so the volumes have moved before each step, but its cost is measured by
    // the benchmark above and is left out here.
    state.PauseTiming();
    for (std::size_t i = 0; i < a.movers.size(); ++i)
      a.movers[i]->Move((heading[i] + rt::Physics::Gravity()) / 60.0f);
    state.ResumeTiming();
    a.world.PhysicsStep();
  }
  state.counters["colliders"] = double(a.world.ColliderCount());
}
BENCHMARK(BM_PhysicsStepWithVolumes)
    ->ArgName("reportAllCharacters")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

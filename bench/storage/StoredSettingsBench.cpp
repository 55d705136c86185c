// What a saved-settings access costs: reads go to the file every time and every write is synced.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/storage/StoredSettings.h"

namespace {

namespace fs = std::filesystem;

// Made before the timing loop, so opening the store and writing Key0 to Key15 is not timed, nor is
// the clean-up after the loop.
struct Scratch {
  fs::path dir;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "gridblast-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so it needs a writable string; dir copies
    // the result before pattern goes away.
    dir = mkdtemp(pattern.data());
    rt::StoredSettings::Open(dir);
    for (int i = 0; i < 16; ++i) rt::StoredSettings::SetInt("Key" + std::to_string(i), i);
  }
  ~Scratch() {
    // The store leaves the file first, then its folder is deleted.
    rt::StoredSettings::UseInMemory();
    fs::remove_all(dir);
  }
};

void BM_FileGetInt(benchmark::State& state) {
  Scratch scratch;
  for (auto _ : state) benchmark::DoNotOptimize(rt::StoredSettings::GetInt("Key7"));
}
BENCHMARK(BM_FileGetInt);

void BM_FileSetInt(benchmark::State& state) {
  Scratch scratch;
  int v = 0;
  // Counting up gives each write a value different from the last.
  for (auto _ : state) rt::StoredSettings::SetInt("Coins", ++v);
}
BENCHMARK(BM_FileSetInt)->Unit(benchmark::kMicrosecond);

void BM_MemoryGetInt(benchmark::State& state) {
  rt::StoredSettings::UseInMemory();
  rt::StoredSettings::SetInt("Key7", 7);
  for (auto _ : state) benchmark::DoNotOptimize(rt::StoredSettings::GetInt("Key7"));
}
BENCHMARK(BM_MemoryGetInt);

}  // namespace

BENCHMARK_MAIN();

// Loading a 40 x 40 grid level: 1,600 template instances, each a crate of three objects and three
// components, with a reference and an asset field.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/content/Content.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/content/SettingsAsset.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Types.h"

namespace {

class CrateSettings : public rt::SettingsAsset {
 public:
  int hp = 10;
};

class Crate : public rt::Component {
 public:
  int hp = 0;
  rt::Vec3 size{1};
  rt::Vec4 colour{1};
  CrateSettings* settings = nullptr;
  // The template file gives this as the name "Lid", which is the crate's own second child, so each
  // instance needs its reference to point at its own lid and not at that of another crate.
  rt::Ref<rt::SceneObject> lid;
};

class Shape : public rt::Component {
 public:
  rt::Vec3 size{1};
  bool trigger = false;
};

RT_ASSET(CrateSettings) {
  f.Field("hp", &CrateSettings::hp);
}
// The strings are the keys that the JSON written by Folder uses, so a key renamed here has to be
// renamed in that text too.
RT_COMPONENT(Crate) {
  f.Field("hp", &Crate::hp);
  f.Field("size", &Crate::size);
  f.Field("colour", &Crate::colour);
  f.Field("settings", &Crate::settings);
  f.Field("lid", &Crate::lid);
}
RT_COMPONENT(Shape) {
  f.Field("size", &Shape::size);
  f.Field("trigger", &Shape::trigger);
}

// An output stream does not create missing folders, so the parents are made first;
// "Settings/Crate.json" needs its Settings folder before it can be opened.
void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// A content folder with the level, made once per run and removed at exit.
struct RemovedAtExit {
  std::string path;
  // The overload with an error code reports a failed removal without throwing, since an exception
  // leaving a destructor would end the program.
  ~RemovedAtExit() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The first call writes the files and sets the content root; later calls only return the same
// path. Each benchmark calls it before it loads anything, so they work in whatever order or
// selection they are run.
const std::string& Folder() {
  static const RemovedAtExit folder{[] {
    std::string pattern = (std::filesystem::temp_directory_path() / "gb-content-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the buffer must be writable and afterwards
    // holds the real path.
    if (!mkdtemp(pattern.data())) std::abort();
    std::filesystem::path root = pattern;
    Write(root / "layers.json", R"(["Default", "Box"])");
    Write(root / "Settings/Crate.json", R"({"type": "CrateSettings", "hp": 30})");
    Write(root / "templates/Crate.json", R"({
      "name": "Crate", "layer": "Box",
      "components": [{"type": "Shape", "size": [1, 1, 1]},
                     {"type": "Crate", "hp": 20, "colour": "#c08040", "settings": "Settings/Crate", "lid": "Lid"}],
      "children": [{"name": "Body", "position": [0, -0.5, 0], "scale": [0.9, 0.9, 0.9]},
                   {"name": "Lid", "position": [0, 0.5, 0], "components": [{"type": "Shape", "trigger": true}]}]})");
    std::string rows;
    // Only rows after the first get a comma in front, which keeps the array valid JSON: 40 strings
    // of 40 letters, 1,600 cells.
    for (int r = 0; r < 40; ++r) rows += std::string(r ? ",\n" : "") + "\"" + std::string(40, 'C') + "\"";
    Write(root / "scenes/Grid.json", "{\"map\": [" + rows + "], \"legend\": {\"C\": \"templates/Crate\"}}");
    // Comes after the last write, so the root never points at a half-made folder.
    rt::Content::SetRoot(pattern);
    return pattern;
  }()};
  return folder.path;
}

// Reading and checking the level (into a scratch runtime), without building it.
void BM_PrepareGridScene(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    rt::ErrorList errors;
    auto build = rt::SceneLoader::Prepare("Grid", errors);
    if (!build || !errors.Empty()) state.SkipWithError(errors.Joined().c_str());
    benchmark::DoNotOptimize(build);
  }
  // 40 x 40 = 1,600 crates per iteration, so the reported rate is crates per second.
  state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_PrepareGridScene)->Unit(benchmark::kMillisecond);

// A whole scene load as the game does it: check, drop the previous level, build, create.
void BM_LoadGridScene(benchmark::State& state) {
  Folder();
  rt::Runtime runtime;
  // No scene is registered by hand here, so the loader has to be installed before "Grid" is asked
  // for by name.
  rt::SceneLoader::Install(runtime);
  for (auto _ : state) {
    std::string error;
    if (!runtime.LoadSceneNow("Grid", &error)) state.SkipWithError(error.c_str());
  }
  // Counted after the last load. The crates alone account for 1,600 x 3 = 4,800 objects.
  state.counters["objects"] = static_cast<double>(runtime.Objects().size());
  state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_LoadGridScene)->Unit(benchmark::kMillisecond);

// One crate made at run time (a bomb, an effect, a drop).
void BM_InstantiateCrate(benchmark::State& state) {
  Folder();
  rt::Runtime runtime;
  // Loaded once outside the loop, so reading and parsing the template is not part of the measured
  // cost.
  rt::Template* crate = rt::Content::Load<rt::Template>("templates/Crate");
  int made = 0;
  for (auto _ : state) {
    rt::SceneObject& o = rt::Instantiate(*crate, {0.5f, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0));
    benchmark::DoNotOptimize(&o);
    // Clearing up after every 1,000 crates keeps the scene at 3,000 objects or fewer, so a long
    // run does not measure an ever larger runtime. The frame is needed because destroyed objects
    // go at its end, and the timer is paused for both steps.
    if (++made % 1000 == 0) {
      state.PauseTiming();
      for (auto* root : runtime.Roots()) runtime.Destroy(*root);
      runtime.Frame();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateCrate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

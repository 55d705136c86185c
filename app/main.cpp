#include <CLI/CLI.hpp>

#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"

int main(int argc, char** argv) {
  CLI::App app{"gridblast: a grid arena bomber for touch screens"};
  bool headless = false;
  long frames = 0;
  app.add_flag("--headless", headless, "Run without a window, sound or GPU");
  app.add_option("--frames", frames, "Stop after N frames (0: run until closed)")->check(CLI::NonNegativeNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  rt::Runtime runtime;
  runtime.RegisterScene("Empty", [](rt::Runtime& r) { r.CreateObject("Empty"); });
  runtime.LoadSceneNow("Empty");
  for (long i = 0; frames == 0 ? i < 600 : i < frames; ++i) runtime.Frame(rt::Time::kHeadlessStep);
  return 0;
}

/*
 * Sets the log level first, then settles the content root: a folder given in the options wins over
 * the search from the program folder, and failure is reported only when neither gives one and the
 * run needs it.
 */
#include "app/Startup.h"

#include <cstdio>
#include <filesystem>

#include "runtime/content/Content.h"
#include "runtime/content/ContentFolder.h"
#include "runtime/core/Log.h"

namespace gridblast {

bool ApplyGlobalOptions(const Options& options) {
  // Verbosity 0 leaves the console level as it was.
  if (options.verbosity < 0) rt::log::SetConsoleLevel(rt::log::Level::Warn);
  if (options.verbosity > 0) rt::log::SetConsoleLevel(rt::log::Level::Debug);
  if (!options.contentDir.empty()) {
    // Made absolute, so a later change of working directory cannot move the root.
    rt::Content::SetRoot(std::filesystem::absolute(options.contentDir).lexically_normal().string());
    return true;
  }
  std::vector<std::string> looked;
  if (auto found = rt::FindContentFolder(rt::ProgramFolder(), looked)) {
    rt::Content::SetRoot(found->string());
    return true;
  }
  // A --check-content DIR run needs no content of its own.
  if (options.checkContent && !options.checkContentDir.empty()) return true;
  std::string places;
  for (auto& p : looked) places += (places.empty() ? "" : "; ") + p;
  std::fprintf(stderr,
               "gridblast: cannot find the game's content folder (looked for %s); give --content DIR\n",
               places.c_str());
  return false;
}

}  // namespace gridblast

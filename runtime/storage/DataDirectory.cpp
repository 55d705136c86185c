/*
 * Builds the paths of the game's data and cache folders from a run-time choice, the environment or
 * the home directory, without creating any folder. The choice is process-wide and looked up on
 * every DataDirectory call, so paths handed out before SetDataDirectory keep the old folder.
 * CacheDirectory ignores it.
 */
#include "runtime/storage/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace rt {
namespace {

std::optional<std::filesystem::path>& Chosen() {
  static std::optional<std::filesystem::path> chosen;
  return chosen;
}

std::filesystem::path HomeDirectory() {
  // An empty HOME counts as unset; the password database comes next, the working directory last.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  // XDG base directories must be absolute; a relative XDG_DATA_HOME is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "gridblast";
  return HomeDirectory() / ".local" / "share" / "gridblast";
}

std::filesystem::path CacheDirectory() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME");
      xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "gridblast";
  return HomeDirectory() / ".cache" / "gridblast";
}

std::filesystem::path DataDirectory() {
  return Chosen() ? *Chosen() : DefaultDataDirectory();
}

void SetDataDirectory(const std::filesystem::path& directory) {
  // An empty path still counts as chosen and does not bring the default back.
  Chosen() = directory;
}

std::filesystem::path DataPath(const std::string& fileName) {
  // An absolute `fileName` replaces the folder altogether, as operator/ does.
  return DataDirectory() / fileName;
}

}  // namespace rt

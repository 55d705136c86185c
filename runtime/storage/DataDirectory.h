#pragma once
#include <filesystem>
#include <string>

namespace rt {

// The folder of everything the game writes (saved settings, analytics): the one chosen with
// SetDataDirectory (the --data-dir option), else DefaultDataDirectory().
std::filesystem::path DataDirectory();
void SetDataDirectory(const std::filesystem::path& directory);
// $XDG_DATA_HOME/gridblast when that is an absolute path, else ~/.local/share/gridblast.
std::filesystem::path DefaultDataDirectory();
// Where what can be made again is kept (compiled shaders): $XDG_CACHE_HOME/gridblast when that is an
// absolute path, else ~/.cache/gridblast.
std::filesystem::path CacheDirectory();
// A file inside DataDirectory().
std::filesystem::path DataPath(const std::string& fileName);

}  // namespace rt

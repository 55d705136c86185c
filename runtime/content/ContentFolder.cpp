/*
 * Locates the content folder from the program's own folder, trying the pointer file first and the
 * installed layout second. Each place that fails is added to the list of places looked in, which
 * is cleared at the start.
 */
#include "runtime/content/ContentFolder.h"

#include <fstream>

namespace fs = std::filesystem;

namespace rt {

std::optional<fs::path> FindContentFolder(const fs::path& programFolder, std::vector<std::string>& looked) {
  looked.clear();
  std::error_code ec;
  fs::path pointer = programFolder / "content.path";
  if (std::ifstream in(pointer); in) {
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // A relative folder is taken from the program's folder, so that a build tree may be moved whole.
    fs::path named = fs::path(line).is_absolute() ? fs::path(line) : programFolder / line;
    // The empty check matters: joining an empty line to the program folder would name that folder
    // itself, which exists and would be taken as content.
    if (!line.empty() && fs::is_directory(named, ec)) return named.lexically_normal();
    looked.push_back(named.string() + " (named by " + pointer.string() + ")");
  } else {
    looked.push_back(pointer.string());
  }
  fs::path installed = (programFolder / ".." / "share" / "gridblast" / "content").lexically_normal();
  if (fs::is_directory(installed, ec)) return installed;
  looked.push_back(installed.string());
  return std::nullopt;
}

fs::path ProgramFolder() {
  std::error_code ec;
  // On Linux this link leads to the running executable, whatever the working folder is.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

}  // namespace rt

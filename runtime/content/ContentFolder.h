#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// Where a program finds the content folder when it is not told (--content), first match wins:
//   1. <program folder>/content.path, a text file whose first line names the folder: what a build
//      writes beside each program it makes, pointing into the source tree;
//   2. <program folder>/../share/gridblast/content: the game as installed (bin/ and share/ side by side).
// Nothing is compiled in, so an installed or moved game finds its own files from any working folder.
// On failure returns nullopt and `looked` holds the places tried, for the error line.
std::optional<std::filesystem::path> FindContentFolder(const std::filesystem::path& programFolder,
                                                       std::vector<std::string>& looked);

// The folder of the running executable ("" when the system does not say).
std::filesystem::path ProgramFolder();

}  // namespace rt

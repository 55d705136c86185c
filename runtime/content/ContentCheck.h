#pragma once
#include <string>
#include <vector>

namespace rt {

// Checks every file under the content folder `dir` as the game would load it: layers.json, the scenes
// under scenes/, templates, JSON assets, and other files that a registered loader reads (files that no
// loader reads are left alone). Returns every error line, each once, in file order; none when clean.
std::vector<std::string> CheckContent(const std::string& dir);

// `gridblast --check-content [DIR]`: prints every error line of CheckContent (DIR "" is the content
// root) to stderr and a summary to stdout; returns the exit code, 1 when anything is wrong.
int RunContentCheck(const std::string& dir);

}  // namespace rt

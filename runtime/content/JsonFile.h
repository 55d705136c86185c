#pragma once
#include <string>

#include "runtime/content/Reflect.h"

namespace rt {

// Reads a data file. Comments (// and /* */) are allowed, since these files are written by hand. On
// failure returns false with one error line naming `shownName`, the line and column, and the problem.
bool ReadJsonFile(const std::string& fullPath, const std::string& shownName, Json& out, std::string& error);
// The same for text already in memory.
bool ParseJson(const std::string& text, const std::string& shownName, Json& out, std::string& error);

}  // namespace rt

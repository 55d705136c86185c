#pragma once
#include <string>

#include "runtime/content/Reflect.h"

namespace rt {

// How deeply lists and objects may stand inside each other in a data file. Shipped files go about 12
// deep; the limit keeps every reader of the parsed value (they recurse) far from the end of the stack.
inline constexpr int kMaxJsonDepth = 256;
// How many keys one object may have. Objects keep their keys in file order and look each new one up
// among those before it, so a few megabytes of wide objects would take minutes to read; shipped
// objects have at most a few dozen keys.
inline constexpr int kMaxJsonKeys = 1000;

// Reads a data file. Comments (// and /* */) are allowed, since these files are written by hand. On
// failure returns false with one error line naming `shownName`, the line and column, and the problem:
// broken syntax, a number beyond the range of doubles (1e400), nesting deeper than kMaxJsonDepth, an
// object of more than kMaxJsonKeys keys or a key given twice in one object.
bool ReadJsonFile(const std::string& fullPath, const std::string& shownName, Json& out, std::string& error);
// The same for text already in memory.
bool ParseJson(const std::string& text, const std::string& shownName, Json& out, std::string& error);

}  // namespace rt

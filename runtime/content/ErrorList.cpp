#include "runtime/content/ErrorList.h"

#include <cstdio>

namespace rt {
namespace {

// Lines quote keys, names and values from the data; a control character among them (a "\n" escape
// written in a key) is shown escaped, so that every error stays one line.
std::string Printable(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (unsigned char c : line) {
    if (c >= 0x20 && c != 0x7f) {
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

void ErrorList::Add(const std::string& line) {
  std::string shown = Printable(line);
  if (seen_.insert(shown).second) lines_.push_back(std::move(shown));
}

void ErrorList::Append(const std::vector<std::string>& lines) {
  for (auto& l : lines) Add(l);
}

std::string ErrorList::Joined() const {
  std::string out;
  for (auto& l : lines_) {
    if (!out.empty()) out += '\n';
    out += l;
  }
  return out;
}

}  // namespace rt

#include "runtime/content/ErrorList.h"

namespace rt {

void ErrorList::Add(const std::string& line) {
  if (seen_.insert(line).second) lines_.push_back(line);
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

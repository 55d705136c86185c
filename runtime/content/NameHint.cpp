#include "runtime/content/NameHint.h"

#include <algorithm>
#include <cctype>

namespace rt {
namespace {

std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string NameHint(const std::string& wrong, const std::vector<std::string>& known) {
  std::size_t limit = std::max<std::size_t>(1, wrong.size() / 3);
  std::size_t best = limit + 1;
  const std::string* bestName = nullptr;
  for (auto& k : known) {
    std::size_t d = EditDistance(wrong, k);
    if (d < best) {
      best = d;
      bestName = &k;
    }
  }
  return bestName ? " (did you mean '" + *bestName + "'?)" : "";
}

}  // namespace rt

#include "runtime/content/NameHint.h"

#include <algorithm>
#include <cctype>

namespace rt {
namespace {

// Edits between two names, a swap of neighbours counting as one ("cuont" is one edit from "count").
std::size_t EditDistance(const std::string& a, const std::string& b) {
  auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] =
          std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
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

#include "game/arena/BonusSettings.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"

namespace gridblast {

const std::vector<BonusSettings::Entry>& BonusSettings::ChanseBonus() {
  if (chanseBonus.empty()) ReloadChanseList();
  return chanseBonus;
}

void BonusSettings::ReloadChanseList() {
  std::vector<Entry> table;
  for (std::size_t i = 0; i < chanses.size(); ++i)
    table.emplace_back(chanses[i], i < bonuses.size() ? bonuses[i] : nullptr);
  // Equal weights may come in any order without changing the odds; stable keeps runs reproducible.
  std::stable_sort(table.begin(), table.end(),
                   [](const Entry& a, const Entry& b) { return a.first > b.first; });
  for (std::size_t k = 1; k < table.size(); ++k) table[k].first += table[k - 1].first;
  chanseBonus = std::move(table);
}

rt::Template* BonusSettings::BonusFor(int r) {
  for (const Entry& entry : ChanseBonus())
    if (entry.first > r) return entry.second;
  return nullptr;
}

bool BonusSettings::Validate(std::string& error) const {
  std::int64_t total = 0;
  for (std::size_t i = 0; i < chanses.size(); ++i) {
    if (chanses[i] < 0) {
      error = fmt::format("chanses[{}]: the weight {} is below 0", i, chanses[i]);
      return false;
    }
    total += chanses[i];
  }
  // The running sums and the roll are ints: a larger total would wrap round to a negative sum.
  if (total > std::numeric_limits<int>::max()) {
    error = fmt::format("chanses: the weights add up to {}, more than the largest total {}", total,
                        std::numeric_limits<int>::max());
    return false;
  }
  return true;
}

RT_ASSET(BonusSettings) {
  f.Field("bonuses", &BonusSettings::bonuses);
  f.Field("chanses", &BonusSettings::chanses);
}

}  // namespace gridblast

#pragma once
#include <string>
#include <utility>
#include <vector>

#include "runtime/content/SettingsAsset.h"

namespace rt {
class Template;
}

namespace gridblast {

// A weighted drop table: what a dying object may leave behind. `chanses[i]` is the weight of
// `bonuses[i]`; a weight without a bonus at its position is the weight of dropping nothing.
class BonusSettings : public rt::SettingsAsset {
 public:
  // One entry of the cumulative table: the running sum of the weights up to it, and its bonus
  // (nullptr: nothing drops).
  using Entry = std::pair<int, rt::Template*>;

  std::vector<rt::Template*> bonuses;
  std::vector<int> chanses;
  // Built on first use and kept for the rest of the run; later edits of the lists are not seen.
  std::vector<Entry> chanseBonus;

  // The cumulative table, largest weight first.
  const std::vector<Entry>& ChanseBonus();
  // The bonus that a roll of `r` (0 <= r < total) drops: the first entry whose running sum exceeds r.
  // nullptr when that entry drops nothing, or when no entry exceeds r.
  rt::Template* BonusFor(int r);

  // Refuses negative weights and totals past the int range, which would break the running sums.
  bool Validate(std::string& error) const override;

 private:
  void ReloadChanseList();
};

}  // namespace gridblast

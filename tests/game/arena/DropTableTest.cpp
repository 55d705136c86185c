/*
 * Checks how BonusSettings turns a list of weights and a list of bonuses into a table of running
 * sums, how a roll picks an entry from it, and which weights Validate refuses. The table is built
 * at the first request and then kept, so the tests fill both lists before they ask for it. Rolls
 * are passed in as numbers, so nothing here depends on chance.
 */
#include "game/arena/BonusSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/content/Template.h"

namespace gridblast {
namespace {

struct DropCase {
  std::vector<int> chanses;
  std::vector<std::string> bonuses;
  std::vector<std::pair<int, std::string>> table;  // running sum and bonus ("" drops nothing)
  std::vector<std::pair<int, std::string>> rolls;  // r and what it drops
};

void PrintTo(const DropCase& c, std::ostream* os) {
  *os << "chanses";
  for (int w : c.chanses) *os << " " << w;
}

class DropTable : public ::testing::TestWithParam<DropCase> {
 protected:
  // A null template stands for dropping nothing; as "" it can be written in the cases like any
  // other name.
  std::string NameOf(const rt::Template* t) const { return t ? t->Name() : ""; }

  std::map<std::string, rt::Template> templates{
      {"coin", rt::Template(rt::Json::object(), "test coin", "coin")},
      {"health", rt::Template(rt::Json::object(), "test health", "health")}};
};

TEST_P(DropTable, SortsByWeightSumsTheWeightsAndDropsByTheFirstSumAboveTheRoll) {
  const DropCase& c = GetParam();
  BonusSettings settings;
  settings.chanses = c.chanses;
  // The settings hold plain pointers into the fixture's map, whose elements stay where they are. A
  // name that is not in the map throws here.
  for (const auto& name : c.bonuses) settings.bonuses.push_back(&templates.at(name));

  std::vector<std::pair<int, std::string>> table;
  for (const auto& [sum, bonus] : settings.ChanseBonus()) table.emplace_back(sum, NameOf(bonus));
  EXPECT_EQ(table, c.table);

  // The sum must be strictly above the roll: with sums 60, 90 and 100, a roll of 59 gives the
  // coin, but 60 is not below 60 and goes on to 90, the health.
  for (const auto& [r, expected] : c.rolls) EXPECT_EQ(NameOf(settings.BonusFor(r)), expected) << "r = " << r;

  // Built once: later edits of the weights are not picked up.
  settings.chanses.assign(c.chanses.size(), 1);
  // Rebuilt from weights of 1, the totals would be 3 and 2; they must still be 100 and 60.
  EXPECT_EQ(settings.ChanseBonus().back().first, c.table.back().first);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropTable,
    ::testing::Values(
        // A weight past the last bonus is the weight of dropping nothing.
        DropCase{{60, 30, 10},
                 {"coin", "health"},
                 {{60, "coin"}, {90, "health"}, {100, ""}},
                 {{0, "coin"}, {59, "coin"}, {60, "health"}, {89, "health"}, {90, ""}, {99, ""}}},
        // The heavier bonus goes first whatever its position in the lists.
        DropCase{{10, 50},
                 {"health", "coin"},
                 {{50, "coin"}, {60, "health"}},
                 {{0, "coin"}, {49, "coin"}, {50, "health"}, {59, "health"}}}));

// The loader refuses weights that the running sums and the roll, both ints, could not hold.
TEST(DropTableCheck, RefusesNegativeWeightsAndTotalsPastTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    std::vector<int> chanses;
    std::string error;  // "" when accepted
  } const cases[] = {
      {{}, ""},
      {{0, 0}, ""},
      {{kMax}, ""},
      {{kMax - 1, 1}, ""},
      {{5, -1}, "chanses[1]: the weight -1 is below 0"},
      {{kMax, 1}, "chanses: the weights add up to 2147483648, more than the largest total 2147483647"},
      {{kMax, kMax, kMax},
       "chanses: the weights add up to 6442450941, more than the largest total 2147483647"},
  };
  for (const auto& c : cases) {
    BonusSettings settings;
    settings.chanses = c.chanses;
    std::string error;
    // The error has to stay empty for accepted weights. Three times the largest int is reported in
    // full as 6442450941, so the total has to be added up in a wider type than int.
    EXPECT_EQ(settings.Validate(error), c.error.empty()) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(DropTableCheck, TheLargestTotalStillRollsToTheLastEntry) {
  rt::Template coin(rt::Json::object(), "test coin", "coin");
  BonusSettings settings;
  settings.chanses = {std::numeric_limits<int>::max() - 1, 1};
  // The null bonus has the huge weight, so the sums are max - 1 and max. A roll of max - 1 is the
  // only one left for the coin, and max - 2 still falls to the null entry.
  settings.bonuses = {nullptr, &coin};
  EXPECT_EQ(settings.ChanseBonus().back().first, std::numeric_limits<int>::max());
  EXPECT_EQ(settings.BonusFor(std::numeric_limits<int>::max() - 1), &coin);
  EXPECT_EQ(settings.BonusFor(std::numeric_limits<int>::max() - 2), nullptr);
}

}  // namespace
}  // namespace gridblast

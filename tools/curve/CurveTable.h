#pragma once
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace curve {

// One line of a rounds log (gridblast --rounds FILE).
struct Round {
  std::string level;
  int index = -1;   // place in the level list, -1 when not in it
  int attempt = 1;  // "try": 1 for the first round of the level, counting from the last win
  bool win = false;
  double time = 0;               // game seconds played
  std::optional<int> hp, maxHp;  // unset when the level had no player at the end
  int coins = 0;                 // earned in the round, the multiplier payout included
};

// Parses a rounds log, one JSON object per line; blank lines are skipped. False, with `error` naming
// the line and what is wrong, at the first line that is not a round.
bool ParseRounds(std::istream& in, std::vector<Round>& out, std::string& error);

// Whether the run won the last level of `levelList` at some point.
bool FinishedCampaign(const std::vector<Round>& run, const std::vector<std::string>& levelList);

// Where a run that did not win the last level of `levelList` stopped: the level it was playing (the one
// after its last win, or the one it lost last) and how many rounds of it it had lost in a row.
struct Stop {
  std::string level;
  int losses = 0;
};
std::optional<Stop> StoppedAt(const std::vector<Round>& run, const std::vector<std::string>& levelList);

// One level's figures over every run (one run per seed). Each run counts with its first win of the
// level; the medians are taken over the runs that won it, of that winning round.
struct LevelRow {
  std::string level;
  int index = -1;    // in the level list; -1 for a level the logs name that is not in it
  int runs = 0;      // runs aggregated
  int reached = 0;   // runs that played at least one round of the level
  int won = 0;       // runs that won it
  int firstTry = 0;  // runs whose first round of the level was the win
  std::optional<double> tries, time, hp, maxHp, coins;  // medians; unset when no run won it
};

// Rows for the levels of `levelList` in order, then for the levels the logs name that are not in the
// list, in the order first met.
std::vector<LevelRow> Aggregate(const std::vector<std::string>& levelList,
                                const std::vector<std::vector<Round>>& runs);

// The rows as a Markdown table: | index | level | won | first try | tries | time (s) | hp left | coins |.
// Counts read "won/runs"; a median that no run gives reads "-".
std::string MarkdownTable(const std::vector<LevelRow>& rows);

// The middle value, or the mean of the two middle ones; unset for no values.
std::optional<double> Median(std::vector<double> values);

}  // namespace curve

#pragma once
#include <fstream>
#include <string>

#include "runtime/core/Ref.h"
#include "runtime/core/Runtime.h"

namespace gridblast {

class LevelManager;
class RunObserver;

// Follows the rounds of a run from outside the game: writes one JSON line per finished round
// (--rounds), appended to the file,
//   {"level": "Level2", "index": 3, "try": 2, "result": "Lose", "time": 41.5, "hp": 0, "maxHp": 150,
//    "coins": 37}
// and tells when the last level of the level list has been won (--until-campaign-end).
// "index" is the level's place in the level list (-1 when not in it). "try" counts the rounds of this
// level since the last round that was a win or of another level (1 = first try). "time" is the game
// time the round was played: from the frame the shop panel was closed (the level's load when it has
// none) to the end. "coins" is the round's earnings, read after the multiplier payout of the end.
class RoundLog {
 public:
  explicit RoundLog(rt::Runtime& runtime);
  RoundLog(const RoundLog&) = delete;
  RoundLog& operator=(const RoundLog&) = delete;

  // Opens `path` for appending; false with `error` filled when it cannot.
  bool Open(const std::string& path, std::string& error);
  // After the observer's AfterFrame. Each line is flushed at once.
  void AfterFrame(const RunObserver& observer);
  // Whether the last round that ended was a win of the last level of the list.
  bool CampaignWon() const { return campaignWon_; }
  // Closes the file; false (after one error line) when some line could not be written.
  bool Close();

 private:
  rt::Runtime& runtime_;
  std::string path_;
  std::ofstream out_;
  bool failed_ = false;
  rt::Ref<LevelManager> round_;  // the round controller being followed
  double playStart_ = 0;         // game time at which the round began to be played
  std::string lastLevel_;        // the level of the last round that ended, "" after a win
  int tries_ = 0;                // rounds of lastLevel_ so far
  bool campaignWon_ = false;
};

}  // namespace gridblast

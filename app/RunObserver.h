#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/content/Reflect.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Runtime.h"

namespace gridblast {

class LevelManager;

// Watches a run from outside the game: notes how each round ended, counts errors, and writes the run
// report (--report) that lets a test or a person check a run without a window.
class RunObserver {
 public:
  explicit RunObserver(rt::Runtime& runtime);
  ~RunObserver();

  void AfterFrame();
  // "Win" or "Lose" once the round being played has ended; nothing while it runs.
  const std::optional<std::string>& Result() const { return result_; }
  // Whether Result was noted in the frame just played (once per round).
  bool ResultNoted() const { return noted_; }
  rt::Json Report(long frames) const;
  // Writes the report to a file, or to standard output for "-".
  bool WriteReport(const std::string& target, long frames) const;

 private:
  rt::Runtime& runtime_;
  std::optional<std::string> result_;
  bool noted_ = false;
  rt::Ref<LevelManager> round_;  // the round controller whose result is noted
  std::vector<std::string> errors_;
  int listener_ = 0;
};

}  // namespace gridblast

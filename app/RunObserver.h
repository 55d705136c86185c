#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"

namespace gridblast {

// Watches a run from outside the game: notes how each round ended, counts errors, and writes the run
// report (--report) that lets a test or a person check a run without a window.
class RunObserver {
 public:
  explicit RunObserver(rt::Runtime& runtime);
  ~RunObserver();

  void AfterFrame();
  // "Win" or "Lose" once the round being played has ended; nothing while it runs.
  const std::optional<std::string>& Result() const { return result_; }
  rt::Json Report(long frames) const;
  // Writes the report to a file, or to standard output for "-".
  bool WriteReport(const std::string& target, long frames) const;

 private:
  rt::Runtime& runtime_;
  std::optional<std::string> result_;
  const void* round_ = nullptr;  // the round controller whose result is noted
  std::vector<std::string> errors_;
  int listener_ = 0;
};

}  // namespace gridblast

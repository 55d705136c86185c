#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace gridblast {

// The smallest of `values` that at least `percent` % of them do not exceed (the nearest rank): the
// 95th percentile of 20 frame times is the 19th shortest. 0 for an empty list.
double Percentile(std::vector<double> values, double percent);

struct FrameSummary {
  long frames = 0;
  double seconds = 0;  // the frames' times added up
  double fps = 0;
  double meanMs = 0;
  double p95Ms = 0;
  double maxMs = 0;
};
FrameSummary Summarise(const std::vector<double>& frameSeconds);

// Frame times of a run, each the wall time of one frame loop iteration, for --stats and the F3
// readout. The first frame stands apart: it compiles shaders and uploads every texture, so it says
// how long start-up took rather than how fast the game runs.
class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kRecentFrames = 60;

  void Add(double seconds);
  // Every frame but the first.
  FrameSummary Run() const { return Summarise(times_); }
  // The last kRecentFrames frames (fewer at the start).
  FrameSummary Recent() const;
  std::optional<double> FirstFrameSeconds() const { return first_; }
  double ShownMonotonicSeconds() const { return shownMonotonic_; }

  // The first frame reached the screen now (called once, after its buffer swap).
  void MarkFirstFrameShown();
  // Seconds from ProgramStart to the first frame on screen.
  std::optional<double> FirstFrameShown() const { return shown_; }

 private:
  std::optional<double> first_;
  std::vector<double> times_;
  std::optional<double> shown_;
  double shownMonotonic_ = 0;  // CLOCK_MONOTONIC seconds at that moment
};

// When the program began, as near as a static initialiser gets (shared libraries are loaded by then).
FrameStats::Clock::time_point ProgramStart();

// The --stats line: frame rate, mean and 95th-percentile frame time, peak memory, and with a window,
// when the first frame was shown (also as a CLOCK_MONOTONIC reading, so that a launcher can measure
// from its exec).
std::string StatsLine(const FrameStats& stats, std::optional<double> peakMemoryMiB);

}  // namespace gridblast

/*
 * Turns frame durations into the figures shown by the live readout and the exit line. Durations
 * are kept in seconds and become milliseconds only in a summary or in the printed text. The first
 * one is held apart, so neither the whole-run nor the recent summary includes it. Start-up time is
 * measured separately, from a clock reading taken during static initialisation.
 */
#include "app/FrameStats.h"

#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace gridblast {

namespace {
const FrameStats::Clock::time_point programStart = FrameStats::Clock::now();
}

FrameStats::Clock::time_point ProgramStart() {
  return programStart;
}

double Percentile(std::vector<double> values, double percent) {
  if (values.empty()) return 0;
  double p = std::clamp(percent, 0.0, 100.0);
  // For 60 values and 95 the rank is ceil(57.0) = 57, so index 56. A percent of 0 gives rank 0,
  // which is kept at index 0 instead of wrapping below it.
  auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()) / 100.0));
  std::size_t index = rank == 0 ? 0 : rank - 1;
  // Only this one element must be in its sorted place, so no full sort is needed. The list is the
  // function's own copy, which leaves the caller's order alone.
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
  return values[index];
}

FrameSummary Summarise(const std::vector<double>& frameSeconds) {
  FrameSummary s;
  s.frames = static_cast<long>(frameSeconds.size());
  if (frameSeconds.empty()) return s;
  s.seconds = std::accumulate(frameSeconds.begin(), frameSeconds.end(), 0.0);
  s.fps = s.seconds > 0 ? static_cast<double>(s.frames) / s.seconds : 0;
  s.meanMs = 1000.0 * s.seconds / static_cast<double>(s.frames);
  s.p95Ms = 1000.0 * Percentile(frameSeconds, 95);
  s.maxMs = 1000.0 * *std::max_element(frameSeconds.begin(), frameSeconds.end());
  return s;
}

void FrameStats::Add(double seconds) {
  if (!first_)
    first_ = seconds;
  else
    times_.push_back(seconds);
}

FrameSummary FrameStats::Recent() const {
  std::size_t n = std::min(times_.size(), kRecentFrames);
  return Summarise(std::vector<double>(times_.end() - static_cast<std::ptrdiff_t>(n), times_.end()));
}

void FrameStats::MarkFirstFrameShown() {
  // Later calls keep the first reading.
  if (shown_) return;
  shown_ = std::chrono::duration<double>(Clock::now() - programStart).count();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  shownMonotonic_ = static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

std::string StatsLine(const FrameStats& stats, std::optional<double> peakMemoryMiB) {
  FrameSummary run = stats.Run();
  std::string line = fmt::format(
      "stats: {} frames in {:.2f} s: {:.1f} fps, frame mean {:.2f} ms, p95 {:.2f} ms, "
      "max {:.2f} ms",
      run.frames, run.seconds, run.fps, run.meanMs, run.p95Ms, run.maxMs);
  if (auto first = stats.FirstFrameSeconds())
    line += fmt::format(" (first frame {:.1f} ms, not counted)", 1000 * *first);
  line += peakMemoryMiB ? fmt::format("; peak memory {:.1f} MiB", *peakMemoryMiB) : "; peak memory unknown";
  if (auto shown = stats.FirstFrameShown())
    line += fmt::format("; first frame shown {:.1f} ms after start (monotonic {:.6f} s)", 1000 * *shown,
                        stats.ShownMonotonicSeconds());
  return line;
}

}  // namespace gridblast

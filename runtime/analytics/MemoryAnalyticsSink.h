#pragma once
#include <vector>

#include "runtime/analytics/AnalyticsSink.h"

namespace rt {

// Keeps the events in a list, for tests and tools that look at what the game reported.
class MemoryAnalyticsSink : public AnalyticsSink {
 public:
  void Write(const AnalyticsEvent& event) override;
  void Flush() override;

  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  // Events written before the latest Flush.
  std::size_t FlushedCount() const { return flushedCount_; }
  int Flushes() const { return flushes_; }
  void Clear();

 private:
  std::vector<AnalyticsEvent> events_;
  std::size_t flushedCount_ = 0;
  int flushes_ = 0;
};

}  // namespace rt

/*
 * Appends copies of events to a list; Flush only records how many there were and counts itself.
 */
#include "runtime/analytics/MemoryAnalyticsSink.h"

namespace rt {

void MemoryAnalyticsSink::Write(const AnalyticsEvent& event) {
  events_.push_back(event);
}

void MemoryAnalyticsSink::Flush() {
  flushedCount_ = events_.size();
  ++flushes_;
}

void MemoryAnalyticsSink::Clear() {
  events_.clear();
  flushedCount_ = 0;
  flushes_ = 0;
}

}  // namespace rt

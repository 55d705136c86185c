#pragma once
#include "runtime/analytics/AnalyticsEvent.h"

namespace rt {

// Where reported events go: a file, a collector over the network, a test's list. A sink may hold
// events back until Flush; it never throws and never stops the game.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Write(const AnalyticsEvent& event) = 0;
  // Sends (or makes durable) everything written so far.
  virtual void Flush() = 0;
};

}  // namespace rt

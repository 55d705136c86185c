#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/analytics/AnalyticsEvent.h"
#include "runtime/analytics/AnalyticsSink.h"

namespace rt {

// The analytics service of the run. Reported events are stamped with the time and the run's session
// and handed to every sink; Flush asks the sinks to send what they hold. With no sink the events go
// nowhere. Nothing here can stop the game: sinks deal with their own failures.
class Analytics {
 public:
  static Analytics& Instance();

  Analytics();
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // `params` is a dictionary (see AnalyticsParams); the service keeps its own copy.
  void ReportEvent(const std::string& name, AnalyticsParams params);
  void ReportEvent(const std::string& name);
  void Flush();

  void AddSink(std::shared_ptr<AnalyticsSink> sink);
  void RemoveSink(const std::shared_ptr<AnalyticsSink>& sink);
  void ClearSinks();
  // Writes events to FileAnalyticsSink::kFileName in `directory` from now on; returns that sink.
  std::shared_ptr<AnalyticsSink> OpenFile(const std::filesystem::path& directory);

  const std::string& Session() const { return session_; }
  void SetSession(std::string session) { session_ = std::move(session); }
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // The source of event times (the system clock unless a test sets another; empty restores it).
  void SetClock(Clock clock) { clock_ = std::move(clock); }

 private:
  void Deliver(AnalyticsEvent event);

  std::vector<std::shared_ptr<AnalyticsSink>> sinks_;
  std::string session_;
  Clock clock_;
};

}  // namespace rt

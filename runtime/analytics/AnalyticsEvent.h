#pragma once
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

// Event parameters: a dictionary with string keys in the order they were added; values are 32-bit
// integers, strings, booleans or dictionaries of the same kind.
using AnalyticsParams = nlohmann::ordered_json;

// One reported event as the sinks receive it.
struct AnalyticsEvent {
  std::string ts;       // when it was reported: ISO-8601 UTC with milliseconds
  std::string session;  // the same for every event of one run
  std::string name;
  std::optional<AnalyticsParams> params;  // none for an event reported without parameters

  // {"ts": ..., "session": ..., "name": ..., "params": {...}} in this order.
  nlohmann::ordered_json ToJson() const;
  // One line of JSON, without the line break; text that is not UTF-8 is replaced, never thrown on.
  std::string ToLine() const;
  // The event written by ToJson; false with `error` set for anything else.
  static bool FromJson(const nlohmann::ordered_json& json, AnalyticsEvent& event, std::string& error);

  bool operator==(const AnalyticsEvent&) const = default;
};

// "2026-12-22T10:00:00.000Z".
std::string UtcTimestamp(std::chrono::system_clock::time_point time);

}  // namespace rt

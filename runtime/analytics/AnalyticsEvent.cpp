/*
 * Turns an event into a JSON object and back, and formats a clock time as text. ToLine serialises
 * what ToJson builds, while FromJson checks the same keys strictly and touches the caller's event
 * only once every check has passed.
 */
#include "runtime/analytics/AnalyticsEvent.h"

#include <ctime>

#include <fmt/format.h>

namespace rt {

nlohmann::ordered_json AnalyticsEvent::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["ts"] = ts;
  j["session"] = session;
  j["name"] = name;
  // Left out rather than written as null, since FromJson rejects a "params" value that is not an
  // object.
  if (params) j["params"] = *params;
  return j;
}

std::string AnalyticsEvent::ToLine() const {
  return ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsEvent::FromJson(const nlohmann::ordered_json& json, AnalyticsEvent& event, std::string& error) {
  if (!json.is_object()) {
    error = "an event must be an object";
    return false;
  }
  AnalyticsEvent e;
  for (auto [key, target] : {std::pair{"ts", &e.ts}, {"session", &e.session}, {"name", &e.name}}) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_string()) {
      error = fmt::format("\"{}\" must be a string", key);
      return false;
    }
    *target = it->get<std::string>();
  }
  if (auto it = json.find("params"); it != json.end()) {
    if (!it->is_object()) {
      error = "\"params\" must be an object";
      return false;
    }
    e.params = *it;
  }
  for (auto& [key, value] : json.items())
    if (key != "ts" && key != "session" && key != "name" && key != "params") {
      error = fmt::format("unknown key \"{}\"", key);
      return false;
    }
  event = std::move(e);
  return true;
}

std::string UtcTimestamp(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
  auto secs = static_cast<std::time_t>(ms / 1000);
  // Division truncates toward zero: ms = -1 gives secs 0 and millis -1, which the borrow below
  // turns into -1 s and 999 ms, printed as 1969-12-31T23:59:59.999Z.
  int millis = static_cast<int>(ms % 1000);
  if (millis < 0) {  // before 1970: borrow a second
    millis += 1000;
    --secs;
  }
  std::tm utc{};
  gmtime_r(&secs, &utc);
  // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

}  // namespace rt

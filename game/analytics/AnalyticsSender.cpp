/*
 * Turns round starts and ends, level gains, ad steps and the bombs booster into named events for
 * rt::Analytics. The two round events read the level through LevelList and go out through
 * ReportAndSend, which reports, flushes and logs; the others report without requesting a flush.
 * The three public ad methods differ in event name and log prefix and share VideoAdsEvent for the
 * rest.
 */
#include "game/analytics/AnalyticsSender.h"

#include "game/foundation/Scriptables.h"
#include "game/progression/Levels.h"
#include "runtime/analytics/Analytics.h"
#include "runtime/analytics/NetworkReachability.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"

namespace gridblast {
namespace {

// The registered level list; without one (a scene without a registry) the round counts as a scene
// outside the list, so the events still go out.
const Levels& LevelList() {
  // The instance is tested first, so GetScriptable is not called without a registry. The fallback
  // is static because callers receive a reference that must outlive this call.
  if (auto* levels = Scriptables::Instance() ? Scriptables::GetScriptable<Levels>() : nullptr) return *levels;
  static const Levels none;
  return none;
}

std::string NameOf(RoundState state) {
  const auto& names = rtEnumNames(static_cast<RoundState*>(nullptr));
  // A value outside the name table comes out as its number: with three names, state 3 gives "3". A
  // negative state becomes a huge index here, so it fails the same bound check.
  auto index = static_cast<std::size_t>(state);
  return index < names.size() ? names[index] : std::to_string(static_cast<int>(state));
}

// Reporting comes before the flush so that the flush covers this event too.
void ReportAndSend(rt::Analytics& service, const char* name, const rt::AnalyticsParams& params) {
  service.ReportEvent(name, params);
  service.Flush();
  // Compact, one-line JSON; the replace handler substitutes invalid UTF-8, where the default
  // handler would throw.
  rt::log::Info("{}", params.dump(-1, ' ', false, rt::AnalyticsParams::error_handler_t::replace));
}

}  // namespace

void AnalyticsSender::LevelStart() {
  rt::Analytics& service = rt::Analytics::Instance();
  const Levels& levels = LevelList();
  rt::AnalyticsParams params = rt::AnalyticsParams::object();
  params["level_number"] = levels.CurrentLevelIndex() + 1;
  params["level_name"] = levels.CurrentLevelName();
  params["level_count"] = levels.LevelsCount();
  ReportAndSend(service, "level_start", params);
}

void AnalyticsSender::LevelEnd(RoundState roundState) {
  rt::Analytics& service = rt::Analytics::Instance();
  const Levels& levels = LevelList();
  std::string level = std::to_string(levels.CurrentLevelIndex() + 1);
  int time = static_cast<int>(rt::Time::SinceLevelLoad());  // truncated toward zero
  rt::AnalyticsParams timeDict = rt::AnalyticsParams::object();
  timeDict["time"] = time;
  rt::AnalyticsParams stateDict = rt::AnalyticsParams::object();
  // The maps nest as level, state, time: index 2, a state printed as "7" and 42.9 seconds give
  // {"3":{"7":{"time":42}}}.
  stateDict[NameOf(roundState)] = timeDict;
  rt::AnalyticsParams levelDict = rt::AnalyticsParams::object();
  levelDict[level] = stateDict;
  // "level_name" holds the level's number, as the collector expects.
  rt::AnalyticsParams params = rt::AnalyticsParams::object();
  params["level_name"] = levelDict;
  params["level_count"] = levels.LevelsCount();
  ReportAndSend(service, "level_finish", params);
}

void AnalyticsSender::LevelUp(int levelObtained) {
  rt::Analytics& service = rt::Analytics::Instance();
  rt::AnalyticsParams params = rt::AnalyticsParams::object();
  // Sent as passed in, without the +1 that the round events add to the level index.
  params["level"] = levelObtained;
  service.ReportEvent("level_up", params);
}

void AnalyticsSender::VideoAdsAvailable(const std::string& adType, const std::string& placement,
                                        const std::string& result) {
  VideoAdsEvent("video_ads_available", "<b>Video Ads Available</b> Ad type: ", adType, placement, result);
}

void AnalyticsSender::VideoAdsStarted(const std::string& adType, const std::string& placement,
                                      const std::string& result) {
  VideoAdsEvent("video_ads_started", "<b>Video Ads Started</b> Ad type: ", adType, placement, result);
}

void AnalyticsSender::VideoAdsWatch(const std::string& adType, const std::string& placement,
                                    const std::string& result) {
  VideoAdsEvent("video_ads_watch", "<b>Video Ads Watch</b> Ad type: ", adType, placement, result);
}

void AnalyticsSender::VideoAdsEvent(const char* eventName, const char* logPrefix, const std::string& adType,
                                    const std::string& placement, const std::string& result) {
  rt::Analytics& service = rt::Analytics::Instance();
  // Sampled at the moment of the report, so the event and the log line below carry the same value.
  bool connection = NetworkIsConnected();
  rt::AnalyticsParams params = rt::AnalyticsParams::object();
  params["ad_type"] = adType;
  params["placement"] = placement;
  params["result"] = result;
  params["connection"] = connection;
  service.ReportEvent(eventName, params);
  rt::log::Info("{}{} Placement: {} Result: {} Connection: {}", logPrefix, adType, placement, result,
                connection ? "True" : "False");
}

void AnalyticsSender::SendEventOnBombsBooster() {
  rt::Analytics::Instance().ReportEvent("start_stronger");
  rt::log::Info("<b>GET BOMBS BOOST</b>");
}

bool AnalyticsSender::NetworkIsConnected() {
  return rt::NetworkReachability::IsReachable();
}

}  // namespace gridblast

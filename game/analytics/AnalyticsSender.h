#pragma once
#include <string>

#include "game/progression/RoundState.h"

namespace gridblast {

// Builds the game's analytics events; the only part of the game that talks to the analytics
// service. Only the start and the end of a round ask the service to send at once.
class AnalyticsSender {
 public:
  AnalyticsSender() = delete;

  static void LevelStart();
  static void LevelEnd(RoundState roundState);
  static void LevelUp(int levelObtained);
  static void VideoAdsAvailable(const std::string& adType, const std::string& placement,
                                const std::string& result);
  static void VideoAdsStarted(const std::string& adType, const std::string& placement,
                              const std::string& result);
  static void VideoAdsWatch(const std::string& adType, const std::string& placement,
                            const std::string& result);
  static void SendEventOnBombsBooster();

 private:
  static bool NetworkIsConnected();
  static void VideoAdsEvent(const char* eventName, const char* logPrefix, const std::string& adType,
                            const std::string& placement, const std::string& result);
};

}  // namespace gridblast

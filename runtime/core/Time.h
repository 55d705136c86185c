#pragma once
#include <cstdint>

namespace rt {

// Frame time of the running game. Game time is real frame time (capped at 1/3 s) times the time scale.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static double GameTime();       // game seconds since start-up
  static double RealTime();       // real seconds since start-up
  static float SinceLevelLoad();  // game seconds since the active scene was loaded
  static std::uint64_t FrameCount();

  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
  static constexpr float kHeadlessStep = 1.0f / 60.0f;
};

}  // namespace rt

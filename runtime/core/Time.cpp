/*
 * Forwards each query to the current Runtime, which holds the clocks, so nothing is cached here
 * and a current runtime is needed.
 */
#include "runtime/core/Time.h"

#include "runtime/core/Runtime.h"

namespace rt {

float Time::DeltaTime() {
  return Runtime::Current().DeltaTime();
}
float Time::UnscaledDeltaTime() {
  return Runtime::Current().UnscaledDeltaTime();
}
float Time::TimeScale() {
  return Runtime::Current().TimeScale();
}
void Time::SetTimeScale(float scale) {
  Runtime::Current().SetTimeScale(scale);
}
double Time::GameTime() {
  return Runtime::Current().GameTime();
}
double Time::RealTime() {
  return Runtime::Current().RealTime();
}
float Time::SinceLevelLoad() {
  auto& r = Runtime::Current();
  // Subtracting as doubles before narrowing keeps small differences exact late in a run: 100000.25
  // - 100000 gives 0.25.
  return static_cast<float>(r.GameTime() - r.LevelLoadTime());
}
std::uint64_t Time::FrameCount() {
  return Runtime::Current().FrameCount();
}

}  // namespace rt

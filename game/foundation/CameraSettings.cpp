/*
 * Checks the camera asset's authored numbers against their limits, and keeps the sound switch in
 * the stored settings, apart from any asset instance.
 */
#include "game/foundation/CameraSettings.h"

#include <fmt/format.h>

#include "runtime/content/Reflect.h"
#include "runtime/storage/StoredSettings.h"

namespace gridblast {

namespace {
// Both ends are allowed. NaN fails the comparisons and is refused too; `error` is written only on
// failure.
bool InRange(const char* name, float value, float low, float high, std::string& error) {
  if (value >= low && value <= high) return true;
  error = fmt::format("{}: {} is outside {} to {}", name, value, low, high);
  return false;
}
}  // namespace

bool CameraSettings::Validate(std::string& error) const {
  // The chain stops at the first bad field, so `error` describes that one alone.
  return InRange("moveSpeed", moveSpeed, 1, 20, error) && InRange("distance", distance, 1, 20, error) &&
         InRange("height", height, 2, 20, error);
}

bool CameraSettings::Volume() {
  return rt::StoredSettings::GetInt("Volume", 1) == 1;
}

void CameraSettings::SetVolume(bool on) {
  rt::StoredSettings::SetInt("Volume", on ? 1 : 0);
}

RT_ASSET(CameraSettings) {
  f.Field("moveSpeed", &CameraSettings::moveSpeed);
  f.Field("distance", &CameraSettings::distance);
  f.Field("height", &CameraSettings::height);
  f.Field("shiftModifier", &CameraSettings::shiftModifier);
}

}  // namespace gridblast

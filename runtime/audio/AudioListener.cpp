/*
 * Holds the master and group volumes in file-level variables, clamped on the way in. Each setter
 * stores first and then asks the current AudioSystem to recompute its channels; with no system the
 * value simply waits for the next one.
 */
#include "runtime/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "runtime/audio/AudioSystem.h"

namespace rt {
namespace {
float volume = 1;
std::map<std::string, float, std::less<>> groups;

// NaN becomes 0, since std::clamp would not bring it into range.
float Clamped(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

float AudioListener::Volume() {
  return volume;
}

void AudioListener::SetVolume(float v) {
  volume = Clamped(v);
  if (auto* system = AudioSystem::Current()) system->RefreshVolumes();
}

float AudioListener::GroupVolume(const std::string& group) {
  auto it = groups.find(group);
  return it == groups.end() ? 1.0f : it->second;
}

void AudioListener::SetGroupVolume(const std::string& group, float v) {
  groups[group] = Clamped(v);
  if (auto* system = AudioSystem::Current()) system->RefreshVolumes();
}

}  // namespace rt

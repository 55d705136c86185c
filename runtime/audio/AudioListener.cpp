#include "runtime/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "runtime/audio/AudioSystem.h"

namespace rt {
namespace {
float volume = 1;
}

float AudioListener::Volume() {
  return volume;
}

void AudioListener::SetVolume(float v) {
  volume = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  if (auto* system = AudioSystem::Current()) system->RefreshVolumes();
}

}  // namespace rt

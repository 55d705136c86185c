/*
 * Keeps the two volumes as whole percentages and the sound switch as a number in the stored
 * settings, and passes them on to the audio listener. Each setter writes first and then reads the
 * stored value back for the listener, so what is heard at once is what Apply would set from the
 * same store later.
 */
#include "game/foundation/SoundPreferences.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/CameraSettings.h"
#include "runtime/audio/AudioListener.h"
#include "runtime/content/Reflect.h"
#include "runtime/storage/StoredSettings.h"

namespace gridblast {
namespace {

constexpr const char* kMusicKey = "MusicVolume";
constexpr const char* kEffectsKey = "EffectsVolume";
constexpr int kFull = 100;

// A stored percentage; a number outside 0..100 (a hand-edited store) counts as the nearest end.
float ReadPercent(const char* key) {
  return static_cast<float>(std::clamp(rt::StoredSettings::GetInt(key, kFull), 0, kFull)) / kFull;
}

void WritePercent(const char* key, float volume) {
  // NaN is caught first because clamp would let it through and lround has no meaningful result for
  // it. A volume of 0.256 is stored as 26 and read back as 0.26.
  float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  rt::StoredSettings::SetInt(key, static_cast<int>(std::lround(v * kFull)));
}

}  // namespace

float SoundPreferences::MusicVolume() {
  return ReadPercent(kMusicKey);
}

void SoundPreferences::SetMusicVolume(float volume) {
  WritePercent(kMusicKey, volume);
  rt::AudioListener::SetGroupVolume(kMusicGroup, MusicVolume());
}

float SoundPreferences::EffectsVolume() {
  return ReadPercent(kEffectsKey);
}

void SoundPreferences::SetEffectsVolume(float volume) {
  WritePercent(kEffectsKey, volume);
  rt::AudioListener::SetGroupVolume("", EffectsVolume());
}

void SoundPreferences::SetSound(bool on) {
  CameraSettings::SetVolume(on);
  rt::AudioListener::SetVolume(CameraSettings::Volume() ? 1.0f : 0.0f);
}

void SoundPreferences::Apply() {
  rt::AudioListener::SetVolume(CameraSettings::Volume() ? 1.0f : 0.0f);
  rt::AudioListener::SetGroupVolume(kMusicGroup, MusicVolume());
  rt::AudioListener::SetGroupVolume("", EffectsVolume());
}

RT_COMPONENT(SoundPreferences) {}

}  // namespace gridblast

/*
 * Tracks each sound a source starts as a Voice with an end time on the runtime's real-time clock,
 * and mirrors it on the current AudioSystem when there is one. Start adds voices, Prune drops
 * those whose time has passed, and IsPlaying reads only the end times, never the device.
 */
#include "runtime/audio/AudioSource.h"

#include <algorithm>
#include <limits>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"

namespace rt {

RT_COMPONENT(AudioSource) {
  f.Field("clip", &AudioSource::clip);
  f.Field("loop", &AudioSource::loop);
  f.Field("volume", &AudioSource::volume);
  f.Field("group", &AudioSource::group);
  f.Field("playOnCreate", &AudioSource::playOnCreate);
  f.Operation("Play", &AudioSource::Play);
  f.Operation("Stop", &AudioSource::Stop);
  f.Operation("SetVolume", &AudioSource::SetVolume);
}

double AudioSource::Now() const {
  return Object().Owner().RealTime();
}

void AudioSource::Prune() {
  double now = Now();
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [now](const Voice& v) { return now >= v.ends; }),
      voices_.end());
}

void AudioSource::Start(AudioClip& c, bool looping, bool main, float scale) {
  Voice v;
  v.main = main;
  v.scale = scale;
  // A 2-second clip started at 10 ends at 12; a loop's infinity is never reached, so Prune keeps
  // it until Play or Stop removes it.
  v.ends = looping ? std::numeric_limits<double>::infinity() : Now() + double(c.Length());
  if (auto* system = AudioSystem::Current()) v.device = system->Play(c, volume * scale, looping, group);
  voices_.push_back(v);
}

// Ends the earlier main voice before checking the clip, so Play with no clip or on a disabled
// source still silences it; one-shots keep going.
void AudioSource::Play() {
  Prune();
  auto* system = AudioSystem::Current();
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->main) {
      if (system) system->Stop(it->device);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  if (!clip || !IsActiveAndEnabled()) return;
  Start(*clip, loop, true, 1);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot || !IsActiveAndEnabled()) return;
  Prune();
  Start(*oneShot, false, false, volumeScale);
}

void AudioSource::Stop() {
  if (auto* system = AudioSystem::Current())
    for (auto& v : voices_) system->Stop(v.device);
  voices_.clear();
}

bool AudioSource::IsPlaying() const {
  double now = Now();
  return std::any_of(voices_.begin(), voices_.end(), [now](const Voice& v) { return now < v.ends; });
}

// One-shots keep their own scale: volume 0.5 with scale 0.5 sends 0.25.
void AudioSource::SetVolume(float v) {
  volume = v;
  if (auto* system = AudioSystem::Current())
    for (auto& voice : voices_) system->SetVolume(voice.device, volume * voice.scale);
}

void AudioSource::OnEnable() {
  if (playOnCreate) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace rt

/*
 * Plays clips on SDL_mixer channels and hands out voice numbers for them. Play decodes through
 * ChunkFor, takes a channel and records voice, volume and group in channels_, whose index is the
 * mixer channel; Stop, SetVolume and Audible find that entry again through ChannelOf. With no open
 * device, Play returns 0 and those calls find nothing to act on. Systems nest: each remembers the
 * one that was current before it.
 */
#include "runtime/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioListener.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

AudioSystem* current = nullptr;
// Voice numbers never repeat within a run, so a source never stops a sound of a later system.
std::uint64_t nextVoice = 1;

// Source 0.5, listener 0.5 and group 1 give 0.25, or 32 of the mixer's 128.
int MixVolume(float sourceVolume, const std::string& group) {
  float v =
      std::clamp(sourceVolume, 0.0f, 1.0f) * AudioListener::Volume() * AudioListener::GroupVolume(group);
  return int(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, bool openDevice) : runtime_(runtime), previous_(current) {
  current = this;
  runtime_.AddSystem(this);
  if (!openDevice) {
    log::Info("audio: headless, sounds play silently");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warn("audio: no sound device ({}); sounds play silently", SDL_GetError());
    return;
  }
  // Kept apart from open_, so the destructor shuts SDL audio down even if opening the mixer fails
  // below.
  subsystem_ = true;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
    log::Warn("audio: no sound device ({}); sounds play silently", Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kVoices);
  channels_.assign(kVoices, {});
}

AudioSystem::~AudioSystem() {
  runtime_.RemoveSystem(this);
  if (open_) {
    // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [serial, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
  }
  if (subsystem_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (current == this) current = previous_;
}

AudioSystem* AudioSystem::Current() {
  return current;
}

std::string AudioSystem::Driver() const {
  if (!open_) return "";
  const char* d = SDL_GetCurrentAudioDriver();
  return d ? d : "";
}

// Decodes a clip on first use and keeps the chunk until the system is destroyed. Keys are serials,
// not addresses, so a new clip at a freed clip's address cannot get the old sound.
Mix_Chunk* AudioSystem::ChunkFor(const AudioClip& clip) {
  auto it = chunks_.find(clip.Serial());
  if (it != chunks_.end()) return it->second;
  const auto& bytes = clip.Bytes();
  Mix_Chunk* chunk =
      bytes.empty() ? nullptr : Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (!chunk) log::Warn("audio: cannot decode {} ({}); it plays silently", clip.Path(), Mix_GetError());
  chunks_[clip.Serial()] = chunk;  // a failure is remembered, so it is reported once
  return chunk;
}

int AudioSystem::ChannelOf(std::uint64_t voice) const {
  // 0 also marks free entries, so without this check it would match one of them.
  if (!voice) return -1;
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].voice == voice) return int(i);
  return -1;
}

std::uint64_t AudioSystem::Play(const AudioClip& clip, float volume, bool loop, const std::string& group) {
  if (!open_) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every voice is busy: make room rather than drop the newest sound.
    Mix_AllocateChannels(int(channels_.size()) + kVoices);
    channels_.resize(channels_.size() + kVoices);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
  }
  if (std::size_t(channel) >= channels_.size()) channels_.resize(std::size_t(channel) + 1);
  std::uint64_t voice = nextVoice++;
  // Overwriting the entry retires the number of the sound that ended here, so a late Stop for it
  // cannot halt the new one.
  channels_[channel] = {voice, volume, group};
  Mix_Volume(channel, MixVolume(volume, group));
  return voice;
}

void AudioSystem::Stop(std::uint64_t voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  channels_[channel].voice = 0;
  Mix_HaltChannel(channel);
}

void AudioSystem::SetVolume(std::uint64_t voice, float volume) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  channels_[channel].volume = volume;
  Mix_Volume(channel, MixVolume(volume, channels_[channel].group));
}

bool AudioSystem::Audible(std::uint64_t voice) const {
  int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel);
}

void AudioSystem::RefreshVolumes() {
  if (!open_) return;
  // Starts from the stored source volume, so repeated refreshes do not compound.
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].voice) Mix_Volume(int(i), MixVolume(channels_[i].volume, channels_[i].group));
}

}  // namespace rt

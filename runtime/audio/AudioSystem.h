#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/Runtime.h"

struct Mix_Chunk;

namespace rt {

class AudioClip;

// The sound device and its mixer (SDL2_mixer). Without a device (headless, or none on the machine)
// every sound plays silently: sources still know what plays and for how long. Failing to open a device
// gives one warning and is never an error.
class AudioSystem : public System {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kVoices = 32;

  // Adds itself to `runtime`. With `openDevice` false (headless) no device is opened.
  explicit AudioSystem(Runtime& runtime, bool openDevice = true);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The system made last and still alive, or nullptr.
  static AudioSystem* Current();
  bool DeviceOpen() const { return open_; }
  // The SDL audio driver in use ("pulseaudio", "dummy"), or "" without a device.
  std::string Driver() const;

  // Starts a clip at a volume (0..1, before the listener's and its group's); returns a voice number,
  // or 0 when nothing is heard (no device, or the clip cannot be decoded).
  std::uint64_t Play(const AudioClip& clip, float volume, bool loop, const std::string& group = "");
  void Stop(std::uint64_t voice);
  void SetVolume(std::uint64_t voice, float volume);
  bool Audible(std::uint64_t voice) const;
  // Applies the listener's and the groups' volumes to every voice.
  void RefreshVolumes();

 private:
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int ChannelOf(std::uint64_t voice) const;

  Runtime& runtime_;
  bool open_ = false;
  bool subsystem_ = false;
  std::unordered_map<std::uint64_t, Mix_Chunk*> chunks_;  // by clip serial
  struct Channel {
    std::uint64_t voice = 0;
    float volume = 1;
    std::string group;
  };
  std::vector<Channel> channels_;
  AudioSystem* previous_ = nullptr;
};

}  // namespace rt

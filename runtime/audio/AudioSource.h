#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/Component.h"

namespace rt {

class AudioClip;

// Plays clips at its object. Play() plays `clip` (in a loop when `loop` is set) and replaces what Play
// started before; PlayOneShot() adds a clip that plays once over whatever plays. Whether it plays is
// kept by the clock, not by the device: a sound plays for its clip's length in real time from its
// start (a loop until stopped), with or without a sound device, so headless runs and replays see the
// same. Disabling the source or destroying its object stops its sounds.
class AudioSource : public Component {
 public:
  AudioClip* clip = nullptr;
  bool loop = false;
  float volume = 1;           // 0..1, times the listener's volume and its group's
  std::string group;          // whose group volume applies (AudioListener); "" for the default group
  bool playOnCreate = false;  // plays `clip` whenever the source comes alive

  void Play();
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  // Stops everything this source plays, one-shots included.
  void Stop();
  bool IsPlaying() const;
  void SetVolume(float v);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    std::uint64_t device = 0;  // the audio system's voice, 0 when silent
    double ends = 0;           // real time; infinite for a loop
    bool main = false;
    float scale = 1;
  };
  double Now() const;
  void Prune();
  void Start(AudioClip& c, bool looping, bool main, float scale);

  std::vector<Voice> voices_;
};

}  // namespace rt

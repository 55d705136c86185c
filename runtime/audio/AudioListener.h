#pragma once
#include <string>

namespace rt {

// The global volume everything is heard at, 0 (silent) to 1 (full), and under it the volume of each
// group of sources (an AudioSource names its group; "" is the group of sources that name none). Both
// hold for the whole run, across scene loads and audio systems.
class AudioListener {
 public:
  static float Volume();
  // Clamped into 0..1; applies at once to sounds already playing.
  static void SetVolume(float volume);

  // 1 for a group never set.
  static float GroupVolume(const std::string& group);
  // Clamped into 0..1; applies at once to the group's sounds already playing.
  static void SetGroupVolume(const std::string& group, float volume);
};

}  // namespace rt

#pragma once

namespace rt {

// The global volume everything is heard at, 0 (silent) to 1 (full). It holds for the whole run, across
// scene loads and audio systems.
class AudioListener {
 public:
  static float Volume();
  // Clamped into 0..1; applies at once to sounds already playing.
  static void SetVolume(float volume);
};

}  // namespace rt

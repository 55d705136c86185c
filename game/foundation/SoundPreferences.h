#pragma once
#include "runtime/core/Component.h"

namespace gridblast {

// The player's sound preferences, all kept in the stored settings: the sound switch ("Volume", the
// same switch as CameraSettings.Volume and the tuning panel's), and the music and effects volumes in
// percent ("MusicVolume", "EffectsVolume"; missing means full). The listener's volume is the switch,
// the "Music" group's volume the music's, and the default group's (every other sound) the effects'.
//
// Every level's rig carries one: on its creation it applies what is stored, so a player who turned
// the sound off finds it off from the first sound of the next run on.
class SoundPreferences : public rt::Component {
 public:
  static constexpr const char* kMusicGroup = "Music";

  // 0..1.
  static float MusicVolume();
  static void SetMusicVolume(float volume);
  static float EffectsVolume();
  static void SetEffectsVolume(float volume);
  // Stores the switch and sets the listener volume to match.
  static void SetSound(bool on);

  // The listener and the group volumes from what is stored.
  static void Apply();

 protected:
  void OnCreate() override { Apply(); }
};

}  // namespace gridblast

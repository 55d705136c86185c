#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class AudioSource;
}

namespace gridblast {

// Plays the level's music loop (the `music` of its MapTextures entry) on the audio source of its own
// object, in the music group (SoundPreferences), and turns it down while a panel covers the round
// (the shop, a result panel, the pause menu). The fades run in real time, since a panel often stops
// game time. A level without a loop of its own stays silent.
class LevelMusic : public rt::Component {
 public:
  float volume = 0.6f;        // the source's volume during play, 0..1
  float panelVolume = 0.25f;  // while a panel covers the round
  float fadeSeconds = 0.5f;   // real seconds for a change from silence to full volume

  // The volume the source is heading for now.
  float TargetVolume() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  rt::Ref<rt::AudioSource> source_;
  float current_ = 0;
};

}  // namespace gridblast

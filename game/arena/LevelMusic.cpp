/*
 * Prepares a looping source at creation, starts the level's clip on it at the first frame, and
 * then moves the volume towards a target that depends on whether a panel is open. The volume last
 * applied is kept in current_, from which each fade step continues.
 */
#include "game/arena/LevelMusic.h"

#include <algorithm>

#include "game/arena/MapTextures.h"
#include "game/foundation/Scriptables.h"
#include "game/foundation/SoundPreferences.h"
#include "game/progression/ModalPanel.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Time.h"

namespace gridblast {

void LevelMusic::OnCreate() {
  auto* source = GetComponent<rt::AudioSource>();
  if (!source) source = &Object().AddComponent<rt::AudioSource>();
  source->group = SoundPreferences::kMusicGroup;
  source->loop = true;
  source_ = source->SelfAs<rt::AudioSource>();
}

float LevelMusic::TargetVolume() const {
  return ModalPanel::AnyOpen() ? panelVolume : volume;
}

void LevelMusic::OnStart() {
  rt::AudioSource* source = source_.Get();
  auto* themes = Scriptables::Instance() ? Scriptables::GetScriptable<MapTextures>() : nullptr;
  const MapTextures::TextureAndColor* theme = themes ? themes->GetByLevel() : nullptr;
  if (!source || !theme || !theme->music) return;
  // The round opens with the shop, so the music starts at the level it is heading for.
  current_ = TargetVolume();
  source->clip = theme->music;
  source->SetVolume(current_);
  source->Play();
}

void LevelMusic::OnUpdate() {
  rt::AudioSource* source = source_.Get();
  // Also covers the level without music, where OnStart returned before playing anything.
  if (!source || !source->IsPlaying()) return;
  float target = TargetVolume();
  // Exact comparison works because the min and max below end a fade on the target itself.
  if (current_ == target) return;
  // With 0.5 fade seconds, a 0.02 second frame moves the volume by 0.04, so 0.6 down to 0.25 takes
  // about 0.175 seconds. A fade time of zero or less gives a step of 1, enough to cross the whole
  // range at once.
  float step = fadeSeconds > 0 ? rt::Time::UnscaledDeltaTime() / fadeSeconds : 1.0f;
  current_ = current_ < target ? std::min(target, current_ + step) : std::max(target, current_ - step);
  source->SetVolume(current_);
}

RT_COMPONENT(LevelMusic) {
  f.Field("volume", &LevelMusic::volume);
  f.Field("panelVolume", &LevelMusic::panelVolume);
  f.Field("fadeSeconds", &LevelMusic::fadeSeconds);
}

}  // namespace gridblast

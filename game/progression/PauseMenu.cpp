/*
 * Stops game time and shows a menu on a pause key or a loss of focus, then gives time back on
 * resuming. Each frame OnUpdate turns input into TogglePause or Open. Open and Resume form a pair
 * guarded by paused_, which also tells OnDisable whether time still has to be given back. The stop
 * goes through the round controller when there is one, otherwise through a time scale saved here.
 * The setters pass the controls' values on to the sound preferences and the window.
 */
#include "game/progression/PauseMenu.h"

#include "game/foundation/CameraSettings.h"
#include "game/foundation/SoundPreferences.h"
#include "game/progression/LevelManager.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Platform.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "runtime/render/Window.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Toggle.h"

namespace gridblast {
namespace {

// Any focused element of the event system counts as typing; without an event system nothing does.
bool Typing() {
  rt::EventSystem* events = rt::EventSystem::Current();
  return events && events->Focused();
}

bool PausePressed() {
  return rt::Input::GetKeyDown("escape") || rt::Input::GetKeyDown("p") || rt::Input::GetKeyDown("ac back") ||
         rt::Input::GetButtonDown("start");
}

}  // namespace

// Only the panel and its resume button are required. The other references are tested wherever they
// are used, so a menu may leave out any of those controls.
bool PauseMenu::Validate(std::string& error) const {
  if (!menu) {
    error = "menu: not set; name the panel the pause shows";
    return false;
  }
  if (!resumeButton) {
    error = "resumeButton: not set; name the button that resumes the game";
    return false;
  }
  return true;
}

void PauseMenu::OnStart() {
  if (rt::Platform::Desktop()) return;
  for (auto& object : desktopOnly)
    if (rt::SceneObject* o = object.Get()) o->SetActive(false);
  // The height is taken off the current size, so running this a second time would shorten the
  // rects again.
  for (auto& rect : shortenedOffDesktop)
    if (rt::RectTransform* r = rect.Get()) r->sizeDelta.y -= desktopOnlyHeight;
}

bool PauseMenu::IsOpen() const {
  return paused_;
}

void PauseMenu::Open() {
  rt::SceneObject* panel = menu.Get();
  // A second Open would save the already stopped scale of 0 as the one to return to. Without a
  // panel, time would stop with nothing on screen to resume it.
  if (paused_ || !panel) return;
  paused_ = true;
  if (LevelManager* round = roundManager.Get()) {
    round->Pause();
  } else {
    scaleBeforePause_ = rt::Time::TimeScale();
    rt::Time::SetTimeScale(0);
  }
  ShowValues();
  panel->SetActive(true);
}

// Undoes only the time stop and leaves the panel to the caller. Its two branches mirror those of
// Open: whichever side saved the time scale has to restore it.
void PauseMenu::GiveTimeBack() {
  paused_ = false;
  if (LevelManager* round = roundManager.Get())
    round->UnPause();
  else
    rt::Time::SetTimeScale(scaleBeforePause_);
}

void PauseMenu::Resume() {
  if (!paused_) return;
  if (rt::SceneObject* panel = menu.Get()) panel->SetActive(false);
  GiveTimeBack();
}

void PauseMenu::TogglePause() {
  if (IsOpen())
    Resume();
  else
    Open();
}

void PauseMenu::ShowValues() {
  // The values are set without notifying, because the controls are bound to the setters below and
  // merely showing a value would otherwise store or apply it again.
  if (rt::Toggle* t = soundToggle.Get()) t->SetIsOnWithoutNotify(CameraSettings::Volume());
  if (rt::Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(SoundPreferences::MusicVolume());
  if (rt::Slider* s = effectsSlider.Get()) s->SetValueWithoutNotify(SoundPreferences::EffectsVolume());
  // F11 may have switched it since the last pause.
  rt::Window* window = rt::Window::Main();
  if (rt::Toggle* t = fullscreenToggle.Get()) t->SetIsOnWithoutNotify(window && window->Fullscreen());
}

void PauseMenu::OnUpdate() {
  // Keys typed into a text field (the tuning panel) are text, not commands; that includes the Esc
  // that ended the typing, which the field took before this frame's updates.
  bool typing = Typing() || typedLastFrame_;
  // Updated after the test above, which thus still saw the previous frame's state: a field that
  // was focused then and has since let go blocks the pause keys for this one frame.
  typedLastFrame_ = Typing();
  // Losing the focus calls Open rather than TogglePause, so a menu that is already open stays
  // open. It pauses during typing too, since only the keys are held back.
  if (!typing && PausePressed())
    TogglePause();
  else if (rt::Input::FocusLost())
    Open();
}

void PauseMenu::OnDisable() {
  // The level is going (or the menu switched off): never leave the game stopped behind it. The panel
  // is left alone, since it may be on its way out already.
  if (paused_) GiveTimeBack();
}

void PauseMenu::SetSound(bool on) {
  SoundPreferences::SetSound(on);
}

void PauseMenu::SetMusicVolume(float volume) {
  SoundPreferences::SetMusicVolume(volume);
}

void PauseMenu::SetEffectsVolume(float volume) {
  SoundPreferences::SetEffectsVolume(volume);
}

void PauseMenu::SetFullscreen(bool on) {
  if (rt::Window* window = rt::Window::Main(); window && rt::Platform::Desktop()) window->SetFullscreen(on);
}

void PauseMenu::Quit() {
  if (rt::Platform::Desktop()) rt::Input::RequestQuit();
}

RT_COMPONENT(PauseMenu) {
  f.Field("roundManager", &PauseMenu::roundManager);
  f.Field("menu", &PauseMenu::menu);
  f.Field("resumeButton", &PauseMenu::resumeButton);
  f.Field("soundToggle", &PauseMenu::soundToggle);
  f.Field("musicSlider", &PauseMenu::musicSlider);
  f.Field("effectsSlider", &PauseMenu::effectsSlider);
  f.Field("fullscreenToggle", &PauseMenu::fullscreenToggle);
  f.Field("desktopOnly", &PauseMenu::desktopOnly);
  f.Field("shortenedOffDesktop", &PauseMenu::shortenedOffDesktop);
  f.Field("desktopOnlyHeight", &PauseMenu::desktopOnlyHeight);
  // The menu's controls are bound to these names in data, so renaming one means changing the
  // bindings as well.
  f.Operation("Open", &PauseMenu::Open);
  f.Operation("Resume", &PauseMenu::Resume);
  f.Operation("TogglePause", &PauseMenu::TogglePause);
  f.Operation("SetSound", &PauseMenu::SetSound);
  f.Operation("SetMusicVolume", &PauseMenu::SetMusicVolume);
  f.Operation("SetEffectsVolume", &PauseMenu::SetEffectsVolume);
  f.Operation("SetFullscreen", &PauseMenu::SetFullscreen);
  f.Operation("Quit", &PauseMenu::Quit);
}

}  // namespace gridblast

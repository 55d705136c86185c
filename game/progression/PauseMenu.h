#pragma once
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace rt {
class Button;
class RectTransform;
class Slider;
class Toggle;
}  // namespace rt

namespace gridblast {

class LevelManager;

// The pause: the HUD's pause button, Esc, P, a gamepad's Start or a phone's Back key open the menu
// (and close it again), and so does the window losing the focus, as a phone app sent to the
// background would. Game time stops through the round controller's own pause and comes back at
// exactly the scale it had, so a pause over a result panel (time already stopped) resumes to a
// stopped round, and one over the shop to a running one; the panel under the menu stays as it was.
//
// The menu's controls are bound in data to the operations below. Its sound switch writes the stored
// switch and sets the listener volume, as the tuning panel's does; the music and effects volumes are
// stored too (SoundPreferences). Fullscreen and quitting exist on desktops only: elsewhere the
// `desktopOnly` objects are hidden and every rect of `shortenedOffDesktop` loses `desktopOnlyHeight`.
class PauseMenu : public rt::Component {
 public:
  rt::Ref<LevelManager> roundManager;  // may be unset: the menu then stops time itself
  rt::Ref<rt::SceneObject> menu;       // the panel, hidden while the game runs
  rt::Ref<rt::Button> resumeButton;
  rt::Ref<rt::Toggle> soundToggle;
  rt::Ref<rt::Slider> musicSlider;
  rt::Ref<rt::Slider> effectsSlider;
  rt::Ref<rt::Toggle> fullscreenToggle;
  std::vector<rt::Ref<rt::SceneObject>> desktopOnly;
  std::vector<rt::Ref<rt::RectTransform>> shortenedOffDesktop;
  float desktopOnlyHeight = 0;

  bool IsOpen() const;
  // Pauses and shows the menu with the controls at the values in force; nothing when already open.
  void Open();
  // Hides the menu and gives time back; nothing when not open.
  void Resume();
  // What the keys do: open when closed, resume when open.
  void TogglePause();

  void SetSound(bool on);
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  void SetFullscreen(bool on);
  // Ends the run, as closing the window does (desktop only).
  void Quit();

  bool Validate(std::string& error) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void ShowValues();
  void GiveTimeBack();

  bool paused_ = false;
  bool typedLastFrame_ = false;
  // Without a round controller: the time scale found at the pause.
  float scaleBeforePause_ = 1;
};

}  // namespace gridblast

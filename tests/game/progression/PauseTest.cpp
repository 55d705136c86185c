#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/foundation/CameraSettings.h"
#include "game/foundation/SoundPreferences.h"
#include "game/progression/ModalPanel.h"
#include "game/progression/PauseMenu.h"
#include "runtime/audio/AudioListener.h"
#include "runtime/core/Platform.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputSystem.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Toggle.h"
#include "tests/game/progression/RoundFixture.h"
#include "tests/support/TempDirectory.h"

namespace gridblast::testing {
namespace {

// The round of RoundFixture with the pause menu beside it: a hidden panel (a ModalPanel, like the
// shipped one) holding the resume button, the sound switch, the two volume sliders and the
// desktop-only fullscreen row, on a card that is shorter without that row, bound to the menu's
// operations as the shipped panel is.
class PauseFixture : public RoundFixture {
 protected:
  void SetUp() override {
    RoundFixture::SetUp();
    rt::AudioListener::SetVolume(1);
    for (const std::string& name : levels.levels)
      runtime.RegisterScene(name, [this](rt::Runtime& r) {
        BuildLevel(r);
        BuildPause(r);
      });
  }
  void TearDown() override {
    rt::Platform::OverrideDesktop(std::nullopt);
    rt::AudioListener::SetVolume(1);
    rt::AudioListener::SetGroupVolume(SoundPreferences::kMusicGroup, 1);
    rt::AudioListener::SetGroupVolume("", 1);
    RoundFixture::TearDown();
  }

  static void BuildPause(rt::Runtime& r) {
    rt::SceneObject& root = r.CreateObject("Pause");
    rt::SceneObject& panel = r.CreateObject("Panel", &root);
    panel.SetActive(false);
    panel.AddComponent<ModalPanel>();
    rt::SceneObject& card = r.CreateObject("Card", &panel);
    card.AddComponent<rt::RectTransform>().sizeDelta = {860, 1100};
    auto& menu = root.AddComponent<PauseMenu>();
    menu.roundManager = r.Find("LevelManager")->GetComponent<LevelManager>()->SelfAs<LevelManager>();
    menu.menu = panel.Self();
    menu.resumeButton = r.CreateObject("Resume", &card).AddComponent<rt::Button>().SelfAs<rt::Button>();
    menu.soundToggle = r.CreateObject("Sound", &card).AddComponent<rt::Toggle>().SelfAs<rt::Toggle>();
    menu.musicSlider = r.CreateObject("Music", &card).AddComponent<rt::Slider>().SelfAs<rt::Slider>();
    menu.effectsSlider = r.CreateObject("Effects", &card).AddComponent<rt::Slider>().SelfAs<rt::Slider>();
    rt::SceneObject& fullscreen = r.CreateObject("Fullscreen", &card);
    menu.fullscreenToggle = fullscreen.AddComponent<rt::Toggle>().SelfAs<rt::Toggle>();
    menu.desktopOnly = {fullscreen.Self()};
    menu.shortenedOffDesktop = {card.GetComponent<rt::RectTransform>()->SelfAs<rt::RectTransform>()};
    menu.desktopOnlyHeight = 300;
    // The bindings the shipped panel makes in data.
    menu.resumeButton->onClick.Add([&menu] { menu.Resume(); });
    menu.soundToggle->onValueChanged.Add([&menu](bool on) { menu.SetSound(on); });
    menu.musicSlider->onValueChanged.Add([&menu](float v) { menu.SetMusicVolume(v); });
    menu.effectsSlider->onValueChanged.Add([&menu](float v) { menu.SetEffectsVolume(v); });
  }

  PauseMenu& Menu() const { return *Find<PauseMenu>("Pause"); }
  bool MenuShown() const { return runtime.Find("Pause/Panel")->ActiveSelf(); }
  // A key or button pressed for one frame, as a player would: down, then up at the next frame.
  void Press(const rt::InputEvent& down) {
    rt::Input::Inject(down);
    runtime.Frame();
    rt::InputEvent up = down;
    up.down = false;
    rt::Input::Inject(up);
    runtime.Frame();
  }
  void Escape() { Press(rt::InputEvent::Key("escape", true)); }

  rt::InputSystem input{runtime};
};

struct PauseKey {
  const char* name;
  rt::InputEvent press;
  friend void PrintTo(const PauseKey& k, std::ostream* os) { *os << k.name; }
};

class PauseKeys : public PauseFixture, public ::testing::WithParamInterface<PauseKey> {};

// Each key opens the menu and stops game time; the same key again resumes to full speed.
TEST_P(PauseKeys, OpenTheMenuAndCloseItAgain) {
  StartRound();
  runtime.Find("Canvas/Shop")->SetActive(false);
  runtime.Frame();
  ASSERT_EQ(rt::Time::TimeScale(), 1.0f);

  Press(GetParam().press);
  EXPECT_TRUE(Menu().IsOpen());
  EXPECT_TRUE(MenuShown());
  EXPECT_TRUE(ModalPanel::AnyOpen());
  EXPECT_TRUE(Manager().Paused());
  EXPECT_EQ(rt::Time::TimeScale(), 0.0f);
  double frozen = runtime.GameTime();
  runtime.Frame();
  EXPECT_EQ(runtime.GameTime(), frozen);

  Press(GetParam().press);
  EXPECT_FALSE(Menu().IsOpen());
  EXPECT_FALSE(MenuShown());
  EXPECT_FALSE(ModalPanel::AnyOpen());
  EXPECT_EQ(rt::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Manager().RoundEnded());
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseKeys,
                         ::testing::Values(PauseKey{"Escape", rt::InputEvent::Key("escape", true)},
                                           PauseKey{"P", rt::InputEvent::Key("p", true)},
                                           PauseKey{"PhoneBack", rt::InputEvent::Key("ac back", true)},
                                           PauseKey{"GamepadStart", rt::InputEvent::Button("start", true)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys typed into a text field (the tuning panel's level number) are text: P types, and the Esc that
// ends the typing does not pause either. The next Esc does.
TEST_F(PauseFixture, KeysTypedIntoATextFieldDoNotPause) {
  rt::EventSystem events(runtime, &input);
  StartRound();
  auto& field = runtime.CreateObject("Field").AddComponent<rt::InputField>();
  field.Focus();
  Press(rt::InputEvent::Key("p", true));
  EXPECT_FALSE(Menu().IsOpen());
  Escape();
  EXPECT_FALSE(field.IsFocused());
  EXPECT_FALSE(Menu().IsOpen());
  Escape();
  EXPECT_TRUE(Menu().IsOpen());
}

// Resuming gives back exactly the time scale the pause found, and leaves the panel under the menu
// and the round as they were: the shop stays open (with time running, as ever under the shop), a
// result panel stays shown with time stopped, a slowed game stays slow.
TEST_F(PauseFixture, ResumingRestoresTheTimeScaleAndThePanelUnderTheMenu) {
  struct Case {
    const char* what;
    std::function<void()> before;
    float scale;
    const char* panel;  // shown before and after the pause
  };
  const Case cases[] = {
      {"over the shop", [] {}, 1.0f, "Canvas/Shop"},
      {"slowed down", [this] { rt::Time::SetTimeScale(0.25f); }, 0.25f, nullptr},
      {"over the win panel", [this] { WalkIntoPortal(); }, 0.0f, "Canvas/Win"},
      {"over the lose panel", [this] { Die(); }, 0.0f, "Canvas/Lose"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartRound();
    c.before();
    runtime.Frame();
    bool ended = Manager().RoundEnded();
    Escape();
    ASSERT_TRUE(Menu().IsOpen());
    EXPECT_EQ(rt::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(!c.panel || Shown(c.panel));
    Escape();
    EXPECT_EQ(rt::Time::TimeScale(), c.scale);
    EXPECT_TRUE(!c.panel || Shown(c.panel));
    EXPECT_EQ(Manager().RoundEnded(), ended);
    EXPECT_EQ(Reports("level_finish").size(), ended ? 1u : 0u) << "the pause reports nothing";
    sink->Clear();
  }
}

// A blast already under way can still kill the player while the game is paused: the round ends, and
// resuming does not set the ended round running again.
TEST_F(PauseFixture, ARoundThatEndsDuringThePauseStaysStoppedAfterIt) {
  StartRound();
  runtime.Find("Canvas/Shop")->SetActive(false);
  Escape();
  Die();
  EXPECT_TRUE(Manager().RoundEnded());
  Escape();
  EXPECT_FALSE(Menu().IsOpen());
  EXPECT_EQ(rt::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(Shown("Canvas/Lose"));
}

// Losing the focus pauses, as a phone app sent to the background would; getting it back does not
// resume by itself (the player comes back to the menu), and a second loss leaves the menu open.
TEST_F(PauseFixture, LosingTheFocusPausesAndOnlyThePlayerResumes) {
  StartRound();
  rt::Input::Inject(rt::InputEvent::Focus(false));
  runtime.Frame();
  EXPECT_TRUE(Menu().IsOpen());
  EXPECT_EQ(rt::Time::TimeScale(), 0.0f);
  rt::Input::Inject(rt::InputEvent::Focus(true));
  runtime.Frame();
  rt::Input::Inject(rt::InputEvent::Focus(false));
  runtime.Frame();
  EXPECT_TRUE(Menu().IsOpen());
  Menu().resumeButton->onClick.Invoke();
  EXPECT_FALSE(Menu().IsOpen());
  EXPECT_EQ(rt::Time::TimeScale(), 1.0f);
}

// The menu opens with its controls at the stored values, and each control writes its value back: the
// sound switch as the tuning panel's does (stored switch and listener volume), the sliders as
// percentages under their own keys.
TEST_F(PauseFixture, TheControlsShowAndWriteTheStoredSoundSettings) {
  rt::StoredSettings::SetInt("Volume", 0);
  rt::StoredSettings::SetInt("MusicVolume", 40);
  StartRound();
  Escape();
  EXPECT_FALSE(Menu().soundToggle->isOn);
  EXPECT_FLOAT_EQ(Menu().musicSlider->value, 0.4f);
  EXPECT_FLOAT_EQ(Menu().effectsSlider->value, 1.0f);  // never stored: full

  Menu().soundToggle->SetIsOn(true);
  EXPECT_EQ(rt::StoredSettings::GetInt("Volume"), 1);
  EXPECT_EQ(rt::AudioListener::Volume(), 1.0f);
  Menu().soundToggle->SetIsOn(false);
  EXPECT_EQ(rt::StoredSettings::GetInt("Volume"), 0);
  EXPECT_FALSE(CameraSettings::Volume());
  EXPECT_EQ(rt::AudioListener::Volume(), 0.0f);

  Menu().musicSlider->SetValue(0.25f);
  Menu().effectsSlider->SetValue(0.5f);
  EXPECT_EQ(rt::StoredSettings::GetInt("MusicVolume"), 25);
  EXPECT_EQ(rt::StoredSettings::GetInt("EffectsVolume"), 50);
  EXPECT_FLOAT_EQ(rt::AudioListener::GroupVolume(SoundPreferences::kMusicGroup), 0.25f);
  EXPECT_FLOAT_EQ(rt::AudioListener::GroupVolume(""), 0.5f);
}

// Off a desktop there is no fullscreen row and no quitting: the row is hidden, the card shortened by
// its height, and Quit does nothing. On a desktop Quit ends the run.
TEST_F(PauseFixture, FullscreenAndQuitExistOnDesktopsOnly) {
  for (bool desktop : {false, true}) {
    SCOPED_TRACE(desktop ? "desktop" : "phone");
    rt::Platform::OverrideDesktop(desktop);
    StartRound();
    EXPECT_EQ(runtime.Find("Pause/Panel/Card/Fullscreen")->ActiveSelf(), desktop);
    EXPECT_EQ(Find<rt::RectTransform>("Pause/Panel/Card")->sizeDelta.y, desktop ? 1100.0f : 800.0f);
    Menu().Quit();
    runtime.Frame();
    EXPECT_EQ(rt::Input::QuitRequested(), desktop);
  }
}

// A player who turned the sound off finds it off next time: the stored switch and volumes are applied
// when the next run's first level comes up, before anything plays, with no pause menu opened.
TEST(SoundAtStartUp, TheStoredSwitchAndVolumesComeBackInTheNextRun) {
  gbtest::TempDirectory data;
  auto startRun = [&] {
    // What the game does at start-up: the store opens, then the first level's rig comes up.
    rt::StoredSettings::Open(data.Path());
    rt::AudioListener::SetVolume(1);
    rt::AudioListener::SetGroupVolume(SoundPreferences::kMusicGroup, 1);
    rt::AudioListener::SetGroupVolume("", 1);
    rt::Runtime runtime;
    runtime.CreateObject("Audio").AddComponent<SoundPreferences>();
  };
  startRun();
  EXPECT_EQ(rt::AudioListener::Volume(), 1.0f) << "a fresh store plays sound";
  EXPECT_EQ(rt::AudioListener::GroupVolume(SoundPreferences::kMusicGroup), 1.0f);

  SoundPreferences::SetSound(false);
  SoundPreferences::SetMusicVolume(0.3f);
  SoundPreferences::SetEffectsVolume(0.7f);
  startRun();
  EXPECT_EQ(rt::AudioListener::Volume(), 0.0f);
  EXPECT_FLOAT_EQ(rt::AudioListener::GroupVolume(SoundPreferences::kMusicGroup), 0.3f);
  EXPECT_FLOAT_EQ(rt::AudioListener::GroupVolume(""), 0.7f);

  SoundPreferences::SetSound(true);
  rt::StoredSettings::SetInt("MusicVolume", 250);  // a hand-edited store: the nearest end
  startRun();
  EXPECT_EQ(rt::AudioListener::Volume(), 1.0f);
  EXPECT_EQ(rt::AudioListener::GroupVolume(SoundPreferences::kMusicGroup), 1.0f);

  rt::StoredSettings::UseInMemory();
  rt::AudioListener::SetVolume(1);
  rt::AudioListener::SetGroupVolume(SoundPreferences::kMusicGroup, 1);
  rt::AudioListener::SetGroupVolume("", 1);
}

}  // namespace
}  // namespace gridblast::testing

/*
 * Drives the tuning panel the way its sliders and buttons would and checks what reaches the
 * settings assets, the store, the audio listener and the scene. OpenPanel loads a scene that
 * builds the settings registry first and then a panel pointing at the fixture's own assets, so a
 * test can compare those assets directly. Some effects need a frame after opening: the panel
 * reports its start values in its first frame, and a level load is checked after one. The last two
 * tests cover the label component FloatToText and need no panel scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/BombSettings.h"
#include "game/foundation/CameraSettings.h"
#include "game/foundation/CharacterSettings.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Scriptables.h"
#include "game/progression/Levels.h"
#include "game/progression/UpgradeConfig.h"
#include "game/tuning/FloatToText.h"
#include "game/tuning/GDPanel.h"
#include "runtime/audio/AudioListener.h"
#include "runtime/core/Runtime.h"
#include "runtime/storage/StoredSettings.h"
#include "runtime/ui/Text.h"

namespace gridblast {
namespace {

// A "Panel" scene with the settings registry (five levels) and the panel wired to assets owned here;
// the five level scenes are empty. Each test starts on a fresh store with the listener at full volume.
class TuningPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::StoredSettings::UseInMemory();
    // The listener's volume is global and not part of the store, so it is reset separately here
    // and again in TearDown.
    rt::AudioListener::SetVolume(1);
    wallet = PlayerData::Instance();
    ASSERT_NE(wallet, nullptr);
    levels.levels = {"Level1", "Level2", "Level3", "Level4", "Level5"};
    for (const std::string& name : levels.levels)
      runtime.RegisterScene(name, [](rt::Runtime& r) { r.CreateObject("Ground"); });
    // The builder runs at every load of the scene. Each load makes a new panel, but the assets are
    // members of the fixture, so values set on them carry over from one OpenPanel to the next.
    runtime.RegisterScene("Panel", [this](rt::Runtime& r) {
      rt::SceneObject& registryObject = r.CreateObject("Scriptables");
      auto& registry =
          static_cast<Scriptables&>(registryObject.AttachComponent(std::make_unique<Scriptables>()));
      // The list is filled between AttachComponent and Awaken, so the registry already knows the
      // levels when it awakens.
      registry._scriptablesList = {&levels};
      r.Awaken(registryObject);
      auto& panel = r.CreateObject("GDPanel").AddComponent<GDPanel>();
      panel.bombSettings = &bomb;
      panel.playerSettings = &player;
      panel.cameraSettings = &camera;
    });
  }
  void TearDown() override {
    for (auto& remove : cleanup) remove();
    rt::AudioListener::SetVolume(1);
    rt::StoredSettings::UseInMemory();
  }

  // The panel belongs to the loaded scene, so a test that opens the scene again must use the newly
  // returned reference. A failed load is reported with EXPECT, because the ASSERT macros only work
  // in functions returning void.
  GDPanel& OpenPanel() {
    std::string error;
    EXPECT_TRUE(runtime.LoadSceneNow("Panel", &error)) << error;
    return *runtime.Find("GDPanel")->GetComponent<GDPanel>();
  }
  // The wallet and the upgrades outlive the test, so their listeners are removed afterwards.
  template <class E, class F>
  void Listen(E& event, F callback) {
    auto token = event.Add(callback);
    cleanup.push_back([&event, token] { event.Remove(token); });
  }

  rt::Runtime runtime;
  Levels levels;
  BombSettings bomb;
  CharacterSettings player;
  CameraSettings camera;
  PlayerData* wallet = nullptr;
  std::vector<std::function<void()>> cleanup;
};

// The halves are exact in binary, so they are true ties: 0.5, 1.5, 2.5 and 3.5 give 0, 2, 2 and 4,
// where rounding halves away from zero would give 1, 2, 3 and 4. The values 2.4 and 2.6 show that
// only ties go to the even side.
TEST_F(TuningPanel, BombCountRoundsToTheNearestWholeNumberWithHalvesToEven) {
  GDPanel& panel = OpenPanel();
  struct Case {
    float slider;
    int count;
  } const cases[] = {{2.5f, 2}, {3.5f, 4}, {2.6f, 3}, {2.4f, 2}, {0.5f, 0}, {1.5f, 2}, {7, 7}, {-1.5f, -2}};
  for (auto& c : cases) {
    panel.SetMaxBombCount(c.slider);
    EXPECT_EQ(bomb.maxBombCount, c.count) << c.slider;
  }
}

TEST_F(TuningPanel, PlainSettersWriteTheValueUnchangedIntoTheirAsset) {
  GDPanel& panel = OpenPanel();
  struct Case {
    const char* name;
    // Each row pairs a setter with the field it must reach, so one loop covers setters that write
    // to three different assets.
    void (GDPanel::*set)(float);
    std::function<float()> read;
  } const cases[] = {
      {"timeToExplosion", &GDPanel::SetTimeToExplosion, [&] { return bomb.timeToExplosion; }},
      {"speed", &GDPanel::SetPlayerSpeed, [&] { return player.speed; }},
      {"moveSpeed", &GDPanel::SetCameraSpeed, [&] { return camera.moveSpeed; }},
      {"distance", &GDPanel::SetCameraDistance, [&] { return camera.distance; }},
      {"height", &GDPanel::SetCameraHeight, [&] { return camera.height; }},
      {"shiftModifier", &GDPanel::SetCameraShiftModifier, [&] { return camera.shiftModifier; }},
  };
  // Far outside the authoring limits: the sliders' ranges are the only bounds.
  for (auto& c : cases)
    for (float value : {-7.25f, 0.0f, 0.3f, 1e6f}) {
      (panel.*c.set)(value);
      // Exact comparison is right here: the same float must come back, without rounding, clamping
      // or scaling.
      EXPECT_EQ(c.read(), value) << c.name << " " << value;
    }
  EXPECT_EQ(bomb.maxBombCount, 3);  // each setter touches its own field only
  EXPECT_EQ(player.health, 50);
}

// The text counts levels from 1 while the stored last level counts from 0, so "3" loads Level3 and
// stores 2. Numbers outside the list are clamped: "9" ends at index 4, "0" and "-2" at index 0.
// Spaces around the number and one leading sign are accepted. Text that is not entirely one whole
// number, or is too large like "99999999999", loads nothing and leaves the stored level at its
// preset 1.
TEST_F(TuningPanel, LoadLevelTakesANumberFromOneAndClampsItIntoTheList) {
  struct Case {
    const char* text;
    const char* scene;  // "Panel" when nothing is loaded
    int lastLevel;
  } const cases[] = {
      {"3", "Level3", 2},   {"9", "Level5", 4},  {"0", "Level1", 0},          {"-2", "Level1", 0},
      {" 4 ", "Level4", 3}, {"+2", "Level2", 1}, {"5", "Level5", 4},          {"abc", "Panel", 1},
      {"", "Panel", 1},     {"3x", "Panel", 1},  {"   ", "Panel", 1},         {"2.0", "Panel", 1},
      {"+", "Panel", 1},    {"+-2", "Panel", 1}, {"99999999999", "Panel", 1},
  };
  for (auto& c : cases) {
    // The levels count is compared with 1 or 0 below, so it has to start from nothing in every
    // case.
    rt::StoredSettings::UseInMemory();
    levels.SetLastLevel(1);
    // Opened anew because the previous case may have left a level scene active, which has no
    // panel.
    GDPanel& panel = OpenPanel();
    panel.LoadLevel(c.text);
    // The scene is checked only after a frame, so the load need not happen inside the LoadLevel
    // call itself.
    runtime.Frame();
    bool loads = std::string(c.scene) != "Panel";
    EXPECT_EQ(runtime.ActiveSceneName(), c.scene) << '"' << c.text << '"';
    EXPECT_EQ(levels.LastLevel(), c.lastLevel) << '"' << c.text << '"';
    EXPECT_EQ(levels.LevelsCount(), loads ? 1 : 0) << '"' << c.text << '"';
  }
}

TEST_F(TuningPanel, FirstFrameReportsTheValuesInForceAndAppliesTheSoundSwitch) {
  // Set before the panel exists, so the first frame has these values to report.
  camera.moveSpeed = 6;
  camera.distance = 25;
  camera.height = 1.5f;
  camera.shiftModifier = 0.25f;
  for (bool on : {false, true}) {
    CameraSettings::SetVolume(on);
    rt::AudioListener::SetVolume(on ? 0.0f : 1.0f);  // the opposite, so applying it shows
    GDPanel& panel = OpenPanel();
    std::vector<std::string> log;
    auto note = [&log](const char* name) {
      return [&log, name](auto value) { log.push_back(name + std::string(" ") + std::to_string(value)); };
    };
    // The listeners must be added after opening and before the first frame, since that frame does
    // the reporting.
    panel.onStartGetCameraSpeed.Add(note("speed"));
    panel.onStartGetCameraDistance.Add(note("distance"));
    panel.onStartGetCameraHeight.Add(note("height"));
    panel.onStartGetCameraShiftModifier.Add(note("shift"));
    // The listener's volume is recorded at the moment of the event, which is what makes the order
    // visible. With the switch on, this entry still shows 0 and the level entry that follows shows
    // 1. That last entry carries 4 for a list of five levels.
    panel.onStartGetCameraVolume.Add([&](bool v) {
      log.push_back(std::string("volume ") + (v ? "on" : "off") + " listener " +
                    std::to_string(rt::AudioListener::Volume()));
    });
    panel.onStartGetLevelValue.Add([&](float v) {
      log.push_back("level " + std::to_string(v) + " listener " +
                    std::to_string(rt::AudioListener::Volume()));
    });

    runtime.Frame();

    // The switch is reported before it reaches the listener, and the level count after.
    std::string before = on ? "0.000000" : "1.000000";
    std::string after = on ? "1.000000" : "0.000000";
    EXPECT_EQ(log, (std::vector<std::string>{
                       "speed 6.000000", "distance 25.000000", "height 1.500000", "shift 0.250000",
                       std::string("volume ") + (on ? "on" : "off") + " listener " + before,
                       "level 4.000000 listener " + after}))
        << on;
    EXPECT_EQ(rt::AudioListener::Volume(), on ? 1.0f : 0.0f) << on;
  }
}

TEST_F(TuningPanel, ChangeVolumeTwiceReturnsSwitchAndListenerToWhereTheyWere) {
  struct Case {
    int stored;  // -1: no key, which reads as on
    bool on;
  } const cases[] = {{-1, true}, {1, true}, {0, false}};
  for (auto& c : cases) {
    rt::StoredSettings::UseInMemory();
    // The row with -1 skips this write and so covers a store in which the switch was never set.
    if (c.stored >= 0) rt::StoredSettings::SetInt("Volume", c.stored);
    GDPanel& panel = OpenPanel();
    // Opening the panel does not yet touch the listener; the first frame brings it in line with
    // the stored switch. Without it the starting volume would be left over from the previous case.
    runtime.Frame();
    float start = rt::AudioListener::Volume();
    ASSERT_EQ(start, c.on ? 1.0f : 0.0f) << c.stored;

    panel.ChangeVolume();
    EXPECT_EQ(CameraSettings::Volume(), !c.on) << c.stored;
    // The fallback of -7 shows that the key is really written, also in the case that began without
    // one.
    EXPECT_EQ(rt::StoredSettings::GetInt("Volume", -7), c.on ? 0 : 1) << c.stored;
    EXPECT_EQ(rt::AudioListener::Volume(), c.on ? 0.0f : 1.0f) << c.stored;

    panel.ChangeVolume();
    EXPECT_EQ(CameraSettings::Volume(), c.on) << c.stored;
    EXPECT_EQ(rt::AudioListener::Volume(), start) << c.stored;
  }
}

TEST_F(TuningPanel, AddMoneyStoresAndAnnouncesFiveThousandMore) {
  GDPanel& panel = OpenPanel();
  // Set before listening, so the log holds only the panel's own change: 120 + 5000 = 5120, the
  // total first and the difference second.
  wallet->SetCoins(120);
  std::vector<std::string> log;
  Listen(wallet->OnCrystalsUpdate, [&](int total) { log.push_back("total " + std::to_string(total)); });
  Listen(wallet->OnCrystalsChanged, [&](int change) { log.push_back("change " + std::to_string(change)); });

  panel.AddMoney();

  EXPECT_EQ(log, (std::vector<std::string>{"total 5120", "change 5000"}));
  EXPECT_EQ(rt::StoredSettings::GetInt("Coins"), 5120);
}

TEST_F(TuningPanel, ClearAllDataEmptiesWalletAndStoreAndResetsUpgradesButNotTheListener) {
  GDPanel& panel = OpenPanel();
  wallet->SetCoins(300);
  levels.SetLastLevel(3);
  levels.SetLevelsCount(7);
  UpgradeConfig::HealthUpgrade().SetLevel(2);
  UpgradeConfig::EnlargeAreaUpgrade().SetLevel(1);
  UpgradeConfig::PowerUpgrade().SetLevel(4);
  UpgradeConfig::MoneyUpgrade().SetLevel(3);
  // The fresh store has no key for the switch, which reads as on, so one call turns it off. No
  // frame has run, yet ChangeVolume sets the listener by itself.
  panel.ChangeVolume();  // sound off, listener silent
  panel.SetCameraDistance(33);
  // The check on the listener near the end means something only if it is silent before the
  // clearing.
  ASSERT_EQ(rt::AudioListener::Volume(), 0.0f);

  std::vector<std::string> log;
  Listen(wallet->OnCrystalsUpdate, [&](int total) { log.push_back("total " + std::to_string(total)); });
  Listen(wallet->OnCrystalsChanged, [&](int change) { log.push_back("change " + std::to_string(change)); });
  auto note = [&log](const char* name) {
    return [&log, name](auto value) { log.push_back(name + std::string(" ") + std::to_string(value)); };
  };
  Listen(UpgradeConfig::HealthUpgrade().OnChangeValue, note("health"));
  Listen(UpgradeConfig::EnlargeAreaUpgrade().OnChangeValue, note("area"));
  Listen(UpgradeConfig::PowerUpgrade().OnChangeValue, note("power"));
  Listen(UpgradeConfig::MoneyUpgrade().OnChangeValue, note("money"));

  // The listeners are in place by now, so the log shows the order within this call: the wallet
  // drops from 300 to 0 first, then the upgrades announce their start values.
  panel.ClearAllData();

  EXPECT_EQ(log, (std::vector<std::string>{"total 0", "change -300", "health 150", "area 3", "power 50",
                                           "money 0.000000"}));
  // These keys must be absent, not merely zero. The upgrade keys differ: they exist again with 0,
  // which the -7 fallback below tells from a missing key.
  for (const char* key : {"Coins", "LastLevel", "LevelsCount", "Volume"})
    EXPECT_FALSE(rt::StoredSettings::HasKey(key)) << key;
  // The upgrades come back stored at level 0.
  for (const char* key :
       {"HealthUpgradeLevel", "EnlargeAreaUpgradeLevel", "PowerUpgradeLevel", "MoneyUpgradeLevel"})
    EXPECT_EQ(rt::StoredSettings::GetInt(key, -7), 0) << key;
  EXPECT_EQ(wallet->Coins(), 0);
  EXPECT_EQ(levels.LastLevel(), 0);
  // Without its key the switch reads as on again while the listener stays silent, so the two
  // disagree until one of them is applied anew.
  EXPECT_TRUE(CameraSettings::Volume());
  EXPECT_EQ(rt::AudioListener::Volume(), 0.0f);  // only the first frame and ChangeVolume apply the switch
  // Clearing concerns stored data only; a value tuned on an asset stays.
  EXPECT_EQ(camera.distance, 33);
}

// The cases fix the precision at seven significant digits: a third becomes 0.3333333 and 1234567
// keeps all its digits without an exponent. Trailing zeros are dropped, so 0.1f shows as 0.1 and
// 12 has no decimal point.
TEST_F(TuningPanel, FloatToTextWritesTheGeneralFormatOnItsOwnLabel) {
  rt::SceneObject& labelObject = runtime.CreateObject("Value");
  auto& label = labelObject.AddComponent<rt::Text>();
  auto& show = labelObject.AddComponent<FloatToText>();
  struct Case {
    float value;
    const char* text;
  } const cases[] = {{0.5f, "0.5"}, {12, "12"},        {1.0f / 3, "0.3333333"},
                     {0.1f, "0.1"}, {-2.25f, "-2.25"}, {1234567, "1234567"},
                     {0, "0"}};
  for (auto& c : cases) {
    show.SetText(c.value);
    EXPECT_EQ(label.text, c.text) << c.value;
  }
  EXPECT_EQ(show.textField.Get(), &label);  // found once, then kept
}

TEST_F(TuningPanel, FloatToTextPrefersTheLabelItWasGiven) {
  rt::SceneObject& own = runtime.CreateObject("Slider");
  auto& ownLabel = own.AddComponent<rt::Text>();
  auto& show = own.AddComponent<FloatToText>();
  auto& given = runtime.CreateObject("Value").AddComponent<rt::Text>();
  // Assigned before the first SetText, so the component has no need to look for a label on its own
  // object, although one is there.
  show.textField = given.SelfAs<rt::Text>();

  show.SetText(2.75f);

  EXPECT_EQ(given.text, "2.75");
  EXPECT_EQ(ownLabel.text, "");
}

}  // namespace
}  // namespace gridblast

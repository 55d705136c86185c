#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/arena/LevelMusic.h"
#include "game/arena/MapTextures.h"
#include "game/foundation/SoundPreferences.h"
#include "game/progression/Levels.h"
#include "game/progression/ModalPanel.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Time.h"
#include "runtime/render/Texture.h"
#include "tests/game/arena/ArenaFixture.h"

namespace gridblast {
namespace {

using testing::LoadLevel;
using testing::MakeRig;

// Two levels: the first has a loop of its own, the second's theme names none.
class LevelMusicTest : public ::testing::Test {
 protected:
  LevelMusicTest() {
    levels.levels = {"Level0", "Level1"};
    for (rt::AudioClip* music : {loop.get(), static_cast<rt::AudioClip*>(nullptr)}) {
      MapTextures::TextureAndColor theme;
      theme.texture = &texture;
      theme.music = music;
      themes.textures.push_back(theme);
    }
  }

  // Loads a level with the rig, the music object and a hidden panel; runs its first frame.
  void Load(const std::string& level) {
    LoadLevel(runtime, level, [this](rt::Runtime& r) {
      MakeRig(r, {&levels, &themes});
      auto& music = r.CreateObject("Music").AddComponent<LevelMusic>();
      music.volume = 0.8f;
      music.panelVolume = 0.2f;
      music.fadeSeconds = 0.5f;
      rt::SceneObject& panel = r.CreateObject("Panel");
      panel.SetActive(false);
      panel.AddComponent<ModalPanel>();
    });
    runtime.Frame();
  }
  rt::AudioSource& Source() const { return *runtime.Find("Music")->GetComponent<rt::AudioSource>(); }
  void Frames(int n, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) runtime.Frame(seconds);
  }

  std::unique_ptr<rt::AudioClip> loop =
      rt::AudioClip::FromSamples(std::vector<std::int16_t>(4410, 0), 44100, 1);
  rt::Texture texture;
  Levels levels;
  MapTextures themes;
  rt::Runtime runtime;
};

TEST_F(LevelMusicTest, PlaysTheLevelsLoopInTheMusicGroupAndALevelWithoutOneStaysSilent) {
  Load("Level0");
  rt::AudioSource& source = Source();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.clip, loop.get());
  EXPECT_TRUE(source.loop);
  EXPECT_EQ(source.group, SoundPreferences::kMusicGroup);
  EXPECT_FLOAT_EQ(source.volume, 0.8f);
  Frames(120);  // far past the clip's 0.1 s: it loops
  EXPECT_TRUE(Source().IsPlaying());

  Load("Level1");
  EXPECT_FALSE(Source().IsPlaying());
}

// A panel turns the music down and its closing brings it back, fading in real time, so a panel that
// stops game time (the pause menu, a result) fades all the same.
TEST_F(LevelMusicTest, APanelTurnsItDownAndBackInRealTimeAlsoWhileTimeStandsStill) {
  Load("Level0");
  rt::SceneObject& panel = *runtime.Find("Panel");
  runtime.SetTimeScale(0);
  panel.SetActive(true);
  Frames(1, 0.1f);  // a fifth of the way down: 0.1 s of a 0.5 s fade from silence to full
  EXPECT_NEAR(Source().volume, 0.6f, 1e-4f);
  Frames(5, 0.1f);
  EXPECT_FLOAT_EQ(Source().volume, 0.2f);  // and it stays there
  panel.SetActive(false);
  Frames(2, 0.1f);
  EXPECT_NEAR(Source().volume, 0.6f, 1e-4f);
  Frames(10, 0.1f);
  EXPECT_FLOAT_EQ(Source().volume, 0.8f);
  runtime.SetTimeScale(1);
}

}  // namespace
}  // namespace gridblast

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <SDL2/SDL_mixer.h>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioListener.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "tests/support/LogCapture.h"

namespace rt {
namespace {

std::atomic<long> audibleSamples{0};

void CountAudible(void*, Uint8* stream, int len) {
  auto* s = reinterpret_cast<const Sint16*>(stream);
  long n = 0;
  for (int i = 0; i < len / 2; ++i) n += s[i] != 0;
  audibleSamples += n;
}

// Real mixing through SDL's dummy driver (the test environment sets SDL_AUDIODRIVER=dummy): it runs in
// real time without a sound card, and a post-mix hook counts the samples that are not silent.
class AudioPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioListener::SetVolume(1);
    audio = std::make_unique<AudioSystem>(runtime);
    ASSERT_TRUE(audio->DeviceOpen());
    audibleSamples = 0;
    Mix_SetPostMix(CountAudible, nullptr);
    source = &runtime.CreateObject("speaker").AddComponent<AudioSource>();
  }
  void TearDown() override {
    Mix_SetPostMix(nullptr, nullptr);
    AudioListener::SetVolume(1);
    AudioListener::SetGroupVolume("Music", 1);
  }
  // Waits (in real time) until the mixer has nothing left to play.
  static void WaitUntilQuiet() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (Mix_Playing(-1) > 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the last buffer reaches the hook
  }
  // Frames of game time until the source stops, at most `limit`.
  int FramesWhilePlaying(int limit) {
    int frames = 0;
    while (source->IsPlaying() && frames < limit) {
      runtime.Frame(1.0f / 60.0f);
      ++frames;
    }
    return frames;
  }

  Runtime runtime;
  std::unique_ptr<AudioSystem> audio;
  AudioSource* source = nullptr;
  // 0.1 s of a constant, never-silent stereo signal at the device's rate: 8820 samples.
  std::unique_ptr<AudioClip> clip = AudioClip::FromSamples(std::vector<std::int16_t>(8820, 6000), 44100, 2);
};

TEST_F(AudioPlayback, AOneShotPlaysToItsLength) {
  source->PlayOneShot(clip.get());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(FramesWhilePlaying(100), 6);  // 0.1 s at 60 frames a second
  WaitUntilQuiet();
  EXPECT_EQ(audibleSamples.load(), 8820);
}

TEST_F(AudioPlayback, ALoopRunsUntilStopped) {
  source->clip = clip.get();
  source->loop = true;
  source->Play();
  EXPECT_EQ(FramesWhilePlaying(60), 60);  // a whole second of frames, ten times the clip
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  EXPECT_GT(audibleSamples.load(), 2 * 8820);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  WaitUntilQuiet();
  long after = audibleSamples.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(audibleSamples.load(), after);
}

TEST_F(AudioPlayback, ListenerVolumeZeroSilencesButTheSoundStillPlays) {
  AudioListener::SetVolume(0);
  source->PlayOneShot(clip.get());
  EXPECT_EQ(FramesWhilePlaying(100), 6);
  WaitUntilQuiet();
  EXPECT_EQ(audibleSamples.load(), 0);
  AudioListener::SetVolume(1);
  source->PlayOneShot(clip.get());
  WaitUntilQuiet();
  EXPECT_EQ(audibleSamples.load(), 8820);
}

TEST_F(AudioPlayback, PlayReplacesTheMainSoundAndDisablingStopsAll) {
  auto longClip = AudioClip::FromSamples(std::vector<std::int16_t>(88200, 6000), 44100, 2);  // 1 s
  source->clip = longClip.get();
  source->Play();
  source->PlayOneShot(longClip.get());
  runtime.Frame();
  EXPECT_EQ(Mix_Playing(-1), 2);
  source->Play();  // restarts the main sound, keeps the one-shot
  EXPECT_EQ(Mix_Playing(-1), 2);
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Mix_Playing(-1), 0);
  source->PlayOneShot(longClip.get());  // a disabled source plays nothing
  EXPECT_FALSE(source->IsPlaying());
}

// The mixer volumes (0..128) of the channels playing now, lowest first.
std::vector<int> PlayingVolumes() {
  std::vector<int> out;
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
    if (Mix_Playing(channel)) out.push_back(Mix_Volume(channel, -1));
  std::sort(out.begin(), out.end());
  return out;
}

// Source, group and listener volumes multiply, and a change reaches the sounds already playing; a
// group's volume leaves every other group alone.
TEST_F(AudioPlayback, AGroupVolumeScalesOnlyItsOwnSourcesAlsoWhilePlaying) {
  auto longClip = AudioClip::FromSamples(std::vector<std::int16_t>(88200, 6000), 44100, 2);
  auto& music = runtime.CreateObject("music").AddComponent<AudioSource>();
  music.group = "Music";
  music.clip = longClip.get();
  music.loop = true;
  music.Play();
  source->PlayOneShot(longClip.get());
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{128, 128}));

  AudioListener::SetGroupVolume("Music", 0.5f);
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64, 128}));
  AudioListener::SetVolume(0.5f);
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{32, 64}));
  music.SetVolume(0.5f);
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{16, 64}));
  AudioListener::SetGroupVolume("Music", 7);  // kept within 0..1
  EXPECT_EQ(AudioListener::GroupVolume("Music"), 1.0f);
  EXPECT_EQ(AudioListener::GroupVolume("never set"), 1.0f);
  music.Stop();
  source->Stop();
}

TEST(AudioWithoutDevice, PlaysSilentlyWithOneWarning) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  gbtest::LogCapture warnings(log::Level::Warn);
  {
    Runtime runtime;
    AudioSystem audio(runtime);
    EXPECT_FALSE(audio.DeviceOpen());
    auto clip = AudioClip::FromSamples(std::vector<std::int16_t>(4410, 1), 44100, 1);
    auto& source = runtime.CreateObject("s").AddComponent<AudioSource>();
    source.PlayOneShot(clip.get());
    source.PlayOneShot(clip.get());
    EXPECT_TRUE(source.IsPlaying());
    for (int i = 0; i < 6; ++i) runtime.Frame();
    EXPECT_FALSE(source.IsPlaying());
  }
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST(AudioWithoutDevice, HeadlessAndWithoutASystemTimeIsKeptAlike) {
  auto clip = AudioClip::FromSamples(std::vector<std::int16_t>(22050, 1), 44100, 1);  // 0.5 s
  for (bool withSystem : {true, false}) {
    Runtime runtime;
    std::unique_ptr<AudioSystem> audio;
    if (withSystem) audio = std::make_unique<AudioSystem>(runtime, false);
    SceneObject& o = runtime.CreateObject("s");
    o.SetActive(false);  // set the fields before it comes alive, as data loading does
    auto& source = o.AddComponent<AudioSource>();
    source.clip = clip.get();
    source.playOnCreate = true;
    o.SetActive(true);
    int frames = 0;
    while (source.IsPlaying() && frames < 100) {
      runtime.Frame();
      ++frames;
    }
    EXPECT_EQ(frames, 30) << withSystem;
  }
}

}  // namespace
}  // namespace rt

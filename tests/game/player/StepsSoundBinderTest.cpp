#include "game/player/StepsSoundBinder.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Runtime.h"

namespace gridblast {
namespace {

class Footsteps : public ::testing::Test {
 protected:
  void SetUp() override {
    clip = rt::AudioClip::FromSamples(std::vector<std::int16_t>(4410, 100), 44100, 1);
    rt::SceneObject& player = runtime.CreateObject("Player");
    binder = &player.AddComponent<StepsSoundBinder>();
    binder->_stepsSound = clip.get();
    runtime.Frame();
  }
  rt::AudioSource& Source() { return *binder->_source; }

  std::unique_ptr<rt::AudioClip> clip;
  rt::Runtime runtime;
  StepsSoundBinder* binder = nullptr;
};

TEST_F(Footsteps, StartOnTheFirstNonZeroInputAndStopOnTheFirstZeroOne) {
  ASSERT_TRUE(binder->_source);  // made at the first frame, looping the footsteps
  EXPECT_TRUE(Source().loop);
  EXPECT_EQ(Source().clip, clip.get());

  binder->ReceiveMoveInfo({0, 0});
  EXPECT_FALSE(Source().IsPlaying());
  binder->ReceiveMoveInfo({0, 1e-10f});  // tiny, yet not exactly zero
  EXPECT_TRUE(Source().IsPlaying());
  // A restart would play the source's clip again and, without one, fall silent.
  Source().clip = nullptr;
  binder->ReceiveMoveInfo({3, 0});
  binder->ReceiveMoveInfo({-1, 2});
  EXPECT_TRUE(Source().IsPlaying());
  binder->ReceiveMoveInfo({0, 0});
  EXPECT_FALSE(Source().IsPlaying());
}

}  // namespace
}  // namespace gridblast

#include <gtest/gtest.h>

#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/render/ParticleSystem.h"

namespace rt {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  // An effect object as a template would bring it: fields set before it comes alive.
  ParticleSystem& MakeEffect(std::function<void(ParticleSystem&)> setup) {
    SceneObject& o = runtime.CreateObject("Effect");
    auto owned = std::make_unique<ParticleSystem>();
    setup(*owned);
    auto& ps = static_cast<ParticleSystem&>(o.AttachComponent(std::move(owned)));
    runtime.Awaken(o);
    effect = o.Self();
    return ps;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(Time::kHeadlessStep);
  }
  Runtime runtime;
  Ref<SceneObject> effect;
};

TEST_F(ParticleTest, BurstParticlesLiveTheirLifetimeAndTheEffectRemovesItself) {
  auto& ps = MakeEffect([](ParticleSystem& p) {
    p.rateOverTime = 0;
    p.bursts = {{0, 12}};
    p.startLifetime = 0.5f;
    p.duration = 0.2f;
    p.destroyWhenDone = true;
  });
  EXPECT_TRUE(ps.IsPlaying());  // plays when created
  Frames(2);                    // the first frame starts it, the second simulates
  EXPECT_EQ(ps.ParticleCount(), 12u);
  // Alive for 0.5 s of game time, i.e. 30 frames of 1/60 s from their first step.
  Frames(28);
  EXPECT_EQ(ps.ParticleCount(), 12u);
  EXPECT_FALSE(ps.IsPlaying());  // 0.2 s of emission are over
  Frames(2);
  EXPECT_FALSE(effect);  // the last particle died: the object went at the end of that frame
}

TEST_F(ParticleTest, RateOverTimeEmitsEvenlyAndStopLetsParticlesLiveOut) {
  auto& ps = MakeEffect([](ParticleSystem& p) {
    p.rateOverTime = 60;
    p.loop = true;
    p.startLifetime = 10;
  });
  Frames(61);  // one second of simulation
  EXPECT_NEAR(static_cast<int>(ps.ParticleCount()), 60, 1);
  ps.Stop();
  Frames(30);
  EXPECT_NEAR(static_cast<int>(ps.ParticleCount()), 60, 1);
  EXPECT_TRUE(ps.IsAlive());
  ps.StopAndClear();
  EXPECT_FALSE(ps.IsAlive());
  EXPECT_TRUE(effect);  // without destroyWhenDone the object stays
}

TEST_F(ParticleTest, LoopingBurstsFireEveryCycle) {
  auto& ps = MakeEffect([](ParticleSystem& p) {
    p.rateOverTime = 0;
    p.loop = true;
    p.duration = 0.5f;
    p.bursts = {{0, 5}, {0.25f, 1}};
    p.startLifetime = 100;
  });
  ps.Simulate(0.01f);
  EXPECT_EQ(ps.ParticleCount(), 5u);
  ps.Simulate(0.3f);
  EXPECT_EQ(ps.ParticleCount(), 6u);
  ps.Simulate(0.3f);  // crosses 0.5 s: the next cycle's bursts at 0
  EXPECT_EQ(ps.ParticleCount(), 11u);
  ps.Simulate(1.0f);  // two more whole cycles
  EXPECT_EQ(ps.ParticleCount(), 23u);
}

TEST_F(ParticleTest, SizeAndColourBlendOverLifeAndGravityPulls) {
  auto& ps = MakeEffect([](ParticleSystem& p) {
    p.playOnCreate = false;
    p.startSize = 1;
    p.endSize = 0;
    p.startColor = {1, 0, 0, 1};
    p.endColor = {0, 0, 1, 0};
    p.startLifetime = 1;
    p.startSpeed = 0;
    p.gravity = 1;
  });
  ps.Emit(1);
  ps.Simulate(0.5f);
  ASSERT_EQ(ps.ParticleCount(), 1u);
  const auto& p = ps.Particles()[0];
  EXPECT_NEAR(ps.SizeOf(p), 0.5f, 1e-5f);
  Rgba c = ps.ColorOf(p);
  EXPECT_NEAR(c.r, 0.5f, 1e-5f);
  EXPECT_NEAR(c.b, 0.5f, 1e-5f);
  EXPECT_NEAR(c.a, 0.5f, 1e-5f);
  EXPECT_LT(p.velocity.y, -4.9f);
  EXPECT_LT(p.position.y, 0);
}

TEST_F(ParticleTest, NoEmissionWhileGameTimeIsFrozen) {
  auto& ps = MakeEffect([](ParticleSystem& p) {
    p.rateOverTime = 60;
    p.loop = true;
  });
  Frames(2);
  std::size_t before = ps.ParticleCount();
  runtime.SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(ps.ParticleCount(), before);
}

TEST_F(ParticleTest, ReactivatedEffectPlaysAgain) {
  auto& ps = MakeEffect([](ParticleSystem& p) {
    p.duration = 0.1f;
    p.bursts = {{0, 3}};
    p.rateOverTime = 0;
  });
  Frames(20);
  EXPECT_FALSE(ps.IsPlaying());
  ps.Object().SetActive(false);
  ps.Object().SetActive(true);
  EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleTest, SameSeedSameParticles) {
  auto make = [&](int seed) {
    auto& ps = MakeEffect([seed](ParticleSystem& p) {
      p.seed = seed;
      p.playOnCreate = false;
      p.shapeAngle = 180;
    });
    ps.Emit(5);
    ps.Simulate(0.1f);
    return ps.Particles();
  };
  auto a = make(7), b = make(7), c = make(8);
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  EXPECT_NE(a[0].position, c[0].position);
}

}  // namespace
}  // namespace rt

/*
 * Advances an effect in steps: living particles age and move, expired ones are erased, then new
 * ones are emitted for the stretch of play time the step covers. Play resets the clock and the
 * emission remainder but keeps particles already in flight. OnCreate must seed the generator
 * before anything is emitted. Emission draws its random numbers in a fixed order, so an effect
 * with a set seed repeats itself when stepped the same way.
 */
#include "runtime/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "runtime/content/Reflect.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Time.h"
#include "runtime/core/Transform.h"
#include "runtime/render/LiveList.h"

namespace rt {

RT_RECORD(ParticleSystem::Burst) {
  f.Field("time", &ParticleSystem::Burst::time);
  f.Field("count", &ParticleSystem::Burst::count);
}

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;
std::uint64_t seedCounter = 0;

// Maps `unit` from 0..1 to a factor of 1 - variation to 1 + variation: base 2, variation 0.5 and
// unit 0.25 give 1.5.
float Vary(float base, float variation, float unit) {
  return base * (1 + variation * (unit * 2 - 1));
}
}  // namespace

float ParticleSystem::NextFloat() {
  // xorshift64*: the effect's own stream, so particles never disturb the game's random sequence.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The shift leaves the top 24 bits, which a float holds exactly, so the quotient cannot round up
  // to 1.
  return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::OnCreate() {
  // A set seed gives the same stream each time; with 0 the counter gives each effect another one,
  // depending on creation order.
  rng_ = seed != 0 ? static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15ull
                   : 0x2545F4914F6CDD1Dull + ++seedCounter * 0x9E3779B97F4A7C15ull;
  // Xorshift never leaves a zero state.
  if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::OnEnable() {
  LiveList<ParticleSystem>::Add(this);
  if (playOnCreate) Play();
}

void ParticleSystem::OnDisable() {
  LiveList<ParticleSystem>::Remove(this);
}

const std::vector<ParticleSystem*>& ParticleSystem::Live() {
  return LiveList<ParticleSystem>::Items();
}

void ParticleSystem::Play() {
  playing_ = true;
  // Lets the next Simulate fire bursts set at time 0, which its open lower bound would miss.
  justStarted_ = true;
  time_ = 0;
  emitDebt_ = 0;
  played_ = true;
  removed_ = false;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::StopAndClear() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  const Transform& t = Object().GetTransform();
  Vec3 origin = t.Position();
  glm::quat rotation = t.Rotation();
  // The height along local up is drawn evenly between this cosine and 1, which spreads directions
  // evenly by area. 0 degrees gives straight up, 90 a hemisphere, 180 the whole sphere.
  float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
  // Particles beyond the cap are dropped, not emitted later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A direction spread evenly over the cap of the cone around local up.
    float z = 1 - NextFloat() * (1 - cosMax);
    float phi = NextFloat() * 2 * kPi;
    // The clamp guards the root against a slightly negative value from rounding.
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vec3 dir = rotation * Vec3(r * std::cos(phi), z, r * std::sin(phi));
    Particle p;
    p.position = origin + dir * (shapeRadius * NextFloat());
    p.velocity = dir * Vary(startSpeed, speedVariation, NextFloat());
    // The floor keeps the divisions by lifetime in ColorOf and SizeOf defined, even when the
    // variation reaches 1.
    p.lifetime = std::max(1e-3f, Vary(startLifetime, lifetimeVariation, NextFloat()));
    p.sizeScale = Vary(1, sizeVariation, NextFloat());
    particles_.push_back(p);
  }
}

// The range excludes `from` and includes `to`, so a burst on the border of two steps fires once:
// at 0.5 it belongs to 0.25..0.5, not 0.5..0.75.
void ParticleSystem::EmitBursts(float from, float to, bool includeFrom) {
  for (const Burst& b : bursts)
    if ((b.time > from || (includeFrom && b.time == from)) && b.time <= to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
  Vec3 fall{0, -kGravity * gravity * dt, 0};
  // Existing particles move before emission, so new ones are first shown at age 0 where they
  // started.
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += fall;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (playing_) {
    float from = time_;
    bool first = justStarted_;
    justStarted_ = false;
    // A minimum cycle length keeps the loop below advancing when `duration` is zero or negative.
    float span = std::max(duration, 1e-3f);
    float left = dt;
    // One step may cross several cycle ends. With a duration of 1, time 0.9 and dt 0.3, a looping
    // effect emits for 0.9..1, then for 0..0.2, and ends at 0.2.
    while (playing_) {
      bool reachesEnd = left >= span - from;
      float step = reachesEnd ? span - from : left;
      float to = reachesEnd ? span : from + left;
      EmitBursts(from, to, first);
      // Fractions carry over between frames: a rate of 10 at 0.016 s adds 0.16 a frame, so the
      // seventh frame reaches 1.12, emits one and keeps 0.12.
      emitDebt_ += rateOverTime * step;
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
      left -= step;
      first = false;
      if (!reachesEnd) {
        from = to;
        break;
      }
      if (!loop) {
        playing_ = false;
        from = span;
        break;
      }
      // A new cycle begins: its bursts at time 0 fire again.
      from = 0;
      first = true;
      // The step ended exactly on the cycle's end, so the flag passes the bursts at time 0 on to
      // the next step.
      if (left <= 0) {
        justStarted_ = true;
        break;
      }
    }
    time_ = from;
  }

  // `played_` spares an effect that has not been started yet, and `removed_` keeps Destroy from
  // being asked for again on later steps.
  if (destroyWhenDone && played_ && !removed_ && !IsAlive()) {
    removed_ = true;
    Object().Owner().Destroy(Object());
  }
}

void ParticleSystem::OnUpdate() {
  Simulate(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

Rgba ParticleSystem::ColorOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return startColor + (endColor - startColor) * t;
}

// The individual scale applies after the blend: halfway from 0.3 to 0.1 with a scale of 1.5 gives
// 0.2 x 1.5 = 0.3.
float ParticleSystem::SizeOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return (startSize + (endSize - startSize) * t) * p.sizeScale;
}

RT_COMPONENT(ParticleSystem) {
  f.Field("playOnCreate", &ParticleSystem::playOnCreate);
  f.Field("loop", &ParticleSystem::loop);
  f.Field("duration", &ParticleSystem::duration);
  f.Field("rateOverTime", &ParticleSystem::rateOverTime);
  f.Field("bursts", &ParticleSystem::bursts);
  f.Field("startLifetime", &ParticleSystem::startLifetime);
  f.Field("lifetimeVariation", &ParticleSystem::lifetimeVariation);
  f.Field("startSpeed", &ParticleSystem::startSpeed);
  f.Field("speedVariation", &ParticleSystem::speedVariation);
  f.Field("startSize", &ParticleSystem::startSize);
  f.Field("endSize", &ParticleSystem::endSize);
  f.Field("sizeVariation", &ParticleSystem::sizeVariation);
  f.Field("startColor", &ParticleSystem::startColor);
  f.Field("endColor", &ParticleSystem::endColor);
  f.Field("gravity", &ParticleSystem::gravity);
  f.Field("shapeAngle", &ParticleSystem::shapeAngle);
  f.Field("shapeRadius", &ParticleSystem::shapeRadius);
  f.Field("maxParticles", &ParticleSystem::maxParticles);
  f.Field("destroyWhenDone", &ParticleSystem::destroyWhenDone);
  f.Field("additive", &ParticleSystem::additive);
  f.Field("seed", &ParticleSystem::seed);
  f.Field("unscaledTime", &ParticleSystem::unscaledTime);
  f.Operation("Play", &ParticleSystem::Play);
  f.Operation("Stop", &ParticleSystem::Stop);
  f.Operation("StopAndClear", &ParticleSystem::StopAndClear);
}

}  // namespace rt

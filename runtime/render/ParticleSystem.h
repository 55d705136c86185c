#pragma once
#include <cstdint>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Types.h"

namespace rt {

// A particle effect simulated on the CPU in OnUpdate (so it behaves the same headless) and drawn as
// camera-facing soft quads. It emits for `duration` seconds of game time (again and again with
// `loop`): `rateOverTime` particles per second plus the bursts; each particle flies from the object
// with `startSpeed` inside a cone of `shapeAngle` degrees around the object's up, falls with
// `gravity`, and blends its size and colour from start to end over its life. Particles live in world
// space: moving the object later does not drag them along.
class ParticleSystem : public Component {
 public:
  struct Burst {
    float time = 0;  // seconds after Play
    int count = 10;
  };
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float sizeScale = 1;
  };

  // Data fields.
  bool playOnCreate = true;  // plays when created, and again whenever its object is activated
  bool loop = false;
  float duration = 1;
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  float startLifetime = 1;
  float lifetimeVariation = 0;  // lifetime is startLifetime x (1 +- this)
  float startSpeed = 3;
  float speedVariation = 0;  // 0..1, as for lifetime
  float startSize = 0.3f;
  float endSize = 0.3f;
  float sizeVariation = 0;
  Rgba startColor{1, 1, 1, 1};
  Rgba endColor{1, 1, 1, 0};
  float gravity = 0;      // multiples of 9.81 units/s^2 downwards
  float shapeAngle = 25;  // degrees from the object's up; 180 throws in every direction
  float shapeRadius = 0;  // particles start this far from the centre at most
  int maxParticles = 1000;
  bool destroyWhenDone = false;  // removes its object once it has stopped and its last particle died
  bool additive = false;         // adds light instead of covering what lies behind
  bool unscaledTime = false;     // runs on real time: plays on while game time stands still
  int seed = 0;                  // 0: a seed of its own, different for each effect made

  void Play();
  // Stops emitting; particles already out live on.
  void Stop();
  // Stops emitting and removes every particle at once.
  void StopAndClear();
  void Emit(int count);
  void Clear() { particles_.clear(); }
  bool IsPlaying() const { return playing_; }
  // Playing or still showing particles.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  std::size_t ParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  float PlayTime() const { return time_; }

  // Colour and size of a particle now (the renderer and tests use these).
  Rgba ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  // Advances the effect by dt seconds (OnUpdate does this with the game's frame time, or the real one).
  void Simulate(float dt);

  static const std::vector<ParticleSystem*>& Live();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  float NextFloat();  // uniform in [0, 1)
  void EmitBursts(float from, float to, bool includeFrom);

  std::vector<Particle> particles_;
  float time_ = 0;
  float emitDebt_ = 0;
  bool playing_ = false;
  bool justStarted_ = false;
  bool played_ = false;
  bool removed_ = false;
  std::uint64_t rng_ = 0;
};

}  // namespace rt

#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/BigZombieSettings.h"
#include "game/enemies/ZombieAI.h"
#include "game/enemies/ZombieSettings.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/foundation/TriggerHandler.h"
#include "game/health/Attacker.h"
#include "game/health/ClampedHealth.h"
#include "game/health/Health.h"
#include "game/player/CharacterAxisController.h"
#include "game/player/SmartCharacterController.h"
#include "game/progression/Levels.h"
#include "runtime/core/Debug.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CharacterMover.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/SphereCollider.h"
#include "tests/game/arena/ArenaFixture.h"

namespace gridblast::testing {

// Layers of the tiny arenas below, named as in the shipped layer table.
constexpr int kGroundLayer = 2;
constexpr int kWallLayer = 3;
constexpr int kPlayerLayer = 5;
constexpr int kEnemyLayer = 6;
constexpr int kTriggerLayer = 9;  // a player on it is invisible to the zombie's rays
constexpr int kSightLayer = 12;
constexpr int kNearLayer = 13;
constexpr int kGlassLayer = 20;  // stops a walking zombie, not its rays

constexpr float kDt = rt::Time::kHeadlessStep;
// World forward, back, right, left.
inline const rt::Vec3 kAxes[4] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
// Where a zombie standing on the floor keeps its origin (capsule of height 1 plus the mover's skin).
constexpr float kStandingHeight = 0.51f;
constexpr float kSightRadius = 4.5f;
constexpr float kNearRadius = 0.75f;

// A zombie as the templates build it, with handles on the parts the tests look at.
struct ZombieParts {
  rt::SceneObject* object = nullptr;
  ZombieAI* ai = nullptr;
  Attacker* attacker = nullptr;
  ClampedHealth* health = nullptr;
  TriggerHandler* sight = nullptr;
  TriggerHandler* near = nullptr;
};

// The data a zombie carries before any level statistics are applied.
constexpr float kDataSpeed = 1.5f;
constexpr int kDataDamage = 15;

// Builds a zombie at `position` facing world forward. `beforeCreate` runs once every part is attached
// and before any of them is created, so a listener can hear what creation raises.
template <class AI = ZombieAI>
ZombieParts MakeZombie(rt::Runtime& r, rt::Vec3 position,
                       std::function<void(ZombieParts&)> beforeCreate = {}) {
  ZombieParts z;
  rt::SceneObject& o = r.CreateObject("Zombie");
  o.SetLayer(kEnemyLayer);
  o.GetTransform().SetPosition(position);
  z.object = &o;

  auto volume = [&](const char* name, int layer, float radius) {
    rt::SceneObject& child = r.CreateObject(name, &o);
    child.SetLayer(layer);
    auto collider = std::make_unique<rt::SphereCollider>();
    collider->isTrigger = true;
    collider->radius = radius;
    collider->reportLayers = rt::LayerSet::Of(kPlayerLayer);
    child.AttachComponent(std::move(collider));
    return static_cast<TriggerHandler*>(&child.AttachComponent(std::make_unique<TriggerHandler>()));
  };
  z.sight = volume("Sight", kSightLayer, kSightRadius);
  z.near = volume("Near", kNearLayer, kNearRadius);

  auto mover = std::make_unique<rt::CharacterMover>();
  mover->radius = 0.35f;
  mover->height = 1.0f;
  o.AttachComponent(std::move(mover));
  o.AttachComponent(std::make_unique<SmartCharacterController>());
  auto axis = std::make_unique<CharacterAxisController>();
  axis->acceleration = 8;
  o.AttachComponent(std::move(axis));
  auto attacker = std::make_unique<Attacker>();
  attacker->damage = kDataDamage;
  attacker->hitMask = rt::LayerSet::Of(kPlayerLayer);
  z.attacker = attacker.get();
  o.AttachComponent(std::move(attacker));
  auto health = std::make_unique<ClampedHealth>();
  z.health = health.get();
  o.AttachComponent(std::move(health));
  auto ai = std::make_unique<AI>();
  ai->SightTrigger = z.sight->SelfAs<TriggerHandler>();
  ai->NearTrigger = z.near->SelfAs<TriggerHandler>();
  ai->_speed = kDataSpeed;
  ai->AICast = rt::LayerSet::Of(kWallLayer) | rt::LayerSet::Of(kPlayerLayer) | rt::LayerSet::Of(kEnemyLayer);
  z.ai = ai.get();
  o.AttachComponent(std::move(ai));

  if (beforeCreate) beforeCreate(z);
  r.Awaken(o);
  return z;
}

inline rt::SceneObject& MakeBlock(rt::Runtime& r, const std::string& name, rt::Vec3 position, int layer,
                                  rt::Vec3 size = rt::Vec3(1)) {
  rt::SceneObject& o = r.CreateObject(name);
  o.SetLayer(layer);
  o.GetTransform().SetPosition(position);
  o.AddComponent<rt::BoxCollider>().size = size;
  return o;
}

// The player: a ball on the player layer, found through SingletonPlayer, with plenty of hit points.
inline Health& MakePlayer(rt::Runtime& r, rt::Vec3 position, float radius = 0.2f, int layer = kPlayerLayer) {
  rt::SceneObject& o = r.CreateObject("Player");
  o.SetLayer(layer);
  o.GetTransform().SetPosition(position);
  o.AddComponent<rt::SphereCollider>().radius = radius;
  o.AddComponent<SingletonPlayer>();
  Health& health = o.AddComponent<Health>();
  health.SetMaxHp(1000);
  return health;
}

// The zombie's statistics table of the examples: a default record and additions for three levels of
// a four-level list; the big zombie's asset holds other numbers, so a mix-up shows.
class ZombieFixture : public ::testing::Test {
 protected:
  ZombieFixture() {
    rt::Debug::Clear();
    levels.levels = {"Level1", "Level2", "Level3", "Level4"};
    zombieSettings._defaultSetting = {2.0f, 10, 2, 100};
    zombieSettings._perLevelSettingsAddition = {{0, 0, 0, 0}, {0.5f, 5, 0, 50}, {1.0f, 10, -1, 100}};
    bigSettings._defaultSetting = {1.25f, 30, 3, 400};
    bigSettings._perLevelSettingsAddition = {{0, 0, 0, 0}, {0.25f, 5, 1, 100}};
  }

  // Makes `name` the active scene, with a registry of `assets`; whatever `build` adds comes after it.
  void Level(const std::string& name, std::vector<rt::SettingsAsset*> assets,
             std::function<void(rt::Runtime&)> build = {}) {
    LoadLevel(runtime, name, [assets, build](rt::Runtime& r) {
      MakeRig(r, assets);
      if (build) build(r);
    });
  }
  // The first level of the list, with the zombie's statistics registered: speed 2, damage 10, a hit
  // every 2 s, 100 hit points.
  void FirstLevel() { Level("Level1", {&levels, &zombieSettings}); }

  rt::SceneObject& Wall(rt::Vec3 position, rt::Vec3 size = rt::Vec3(1)) {
    return MakeBlock(runtime, "Wall", position, kWallLayer, size);
  }
  void Floor() { MakeBlock(runtime, "Floor", {0, -0.5f, 0}, kGroundLayer, {60, 1, 60}); }
  // Walls in the cells next to the cell centred at `c`, except the one along `open`: a wander ray stops
  // half a unit out, so the zombie's runs end where they start.
  std::vector<rt::SceneObject*> Pocket(rt::Vec3 c, rt::Vec3 open = rt::Vec3(0)) {
    std::vector<rt::SceneObject*> walls;
    for (rt::Vec3 d : kAxes)
      if (d != open) walls.push_back(&Wall(c + d));
    return walls;
  }
  // Long walls whose faces stand `reach` units out from the cell centre `c` on all four sides.
  void Ring(rt::Vec3 c, float reach) {
    float span = 2 * reach + 2;
    Wall(c + rt::Vec3(0, 0, reach + 0.5f), {span, 1, 1});
    Wall(c - rt::Vec3(0, 0, reach + 0.5f), {span, 1, 1});
    Wall(c + rt::Vec3(reach + 0.5f, 0, 0), {1, 1, span});
    Wall(c - rt::Vec3(reach + 0.5f, 0, 0), {1, 1, span});
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kDt);
  }

  // The wander destinations marked so far that are still on show, as (time drawn, place).
  struct Mark {
    double drawn;
    rt::Vec3 place;
  };
  static std::vector<Mark> DestinationMarks() {
    std::vector<Mark> out;
    for (const rt::Debug::Line& l : rt::Debug::Lines())
      if (l.to.x == l.from.x && l.to.z == l.from.z && Near(l.to.y - l.from.y, 1))
        out.push_back({l.expires - 5.0, l.from});
    return out;
  }

  static bool Near(float a, float b, float tolerance = 1e-4f) { return std::fabs(a - b) <= tolerance; }

  rt::Runtime runtime;
  rt::PhysicsWorld world{runtime};
  Levels levels;
  ZombieSettings zombieSettings;
  BigZombieSettings bigSettings;
};

}  // namespace gridblast::testing

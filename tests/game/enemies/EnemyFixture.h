#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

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

// What the enemy tests share: the layers of their tiny arenas, the body of a walking enemy, the player,
// walls, and a fixture that loads a level of the list with a registry of settings assets.
namespace gridblast::testing {

// Layers of the tiny arenas below, named as in the shipped layer table.
constexpr int kGroundLayer = 2;
constexpr int kWallLayer = 3;
constexpr int kPlayerLayer = 5;
constexpr int kEnemyLayer = 6;
constexpr int kTriggerLayer = 9;  // a player on it is invisible to the enemies' rays
constexpr int kSightLayer = 12;
constexpr int kNearLayer = 13;
constexpr int kGlassLayer = 20;  // stops a walking enemy, not its rays

constexpr float kDt = rt::Time::kHeadlessStep;
// World forward, back, right, left.
inline const rt::Vec3 kAxes[4] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
// Where a walker standing on the floor keeps its origin (capsule of height 1 plus the mover's skin).
constexpr float kStandingHeight = 0.51f;

// The parts of an enemy that the tests look at, whatever its behaviour.
struct EnemyBody {
  rt::SceneObject* object = nullptr;
  Attacker* attacker = nullptr;
  ClampedHealth* health = nullptr;
  TriggerHandler* sight = nullptr;
  TriggerHandler* near = nullptr;
};

// A child of `parent` with a trigger sphere that reports the player, and its relay.
inline TriggerHandler* MakeVolume(rt::Runtime& r, rt::SceneObject& parent, const char* name, int layer,
                                  float radius) {
  rt::SceneObject& child = r.CreateObject(name, &parent);
  child.SetLayer(layer);
  auto collider = std::make_unique<rt::SphereCollider>();
  collider->isTrigger = true;
  collider->radius = radius;
  collider->reportLayers = rt::LayerSet::Of(kPlayerLayer);
  child.AttachComponent(std::move(collider));
  return static_cast<TriggerHandler*>(&child.AttachComponent(std::make_unique<TriggerHandler>()));
}

// Adds what walks a character on the floor: the mover, the summed motion and the axis controller.
inline void AddWalker(rt::SceneObject& o) {
  auto mover = std::make_unique<rt::CharacterMover>();
  mover->radius = 0.35f;
  mover->height = 1.0f;
  o.AttachComponent(std::move(mover));
  o.AttachComponent(std::make_unique<SmartCharacterController>());
  auto axis = std::make_unique<CharacterAxisController>();
  axis->acceleration = 8;
  o.AttachComponent(std::move(axis));
}

// The object of an enemy at `position` facing world forward, with its two volumes, the walking parts
// when it `walks`, an attacker that hits the player for `damage` and clamped hit points; nothing is
// created yet.
inline EnemyBody MakeEnemyBody(rt::Runtime& r, const char* name, rt::Vec3 position, float sightRadius,
                               float nearRadius, int damage, bool walks) {
  EnemyBody b;
  rt::SceneObject& o = r.CreateObject(name);
  o.SetLayer(kEnemyLayer);
  o.GetTransform().SetPosition(position);
  b.object = &o;
  b.sight = MakeVolume(r, o, "Sight", kSightLayer, sightRadius);
  b.near = MakeVolume(r, o, "Near", kNearLayer, nearRadius);
  if (walks) AddWalker(o);
  auto attacker = std::make_unique<Attacker>();
  attacker->damage = damage;
  attacker->hitMask = rt::LayerSet::Of(kPlayerLayer);
  b.attacker = attacker.get();
  o.AttachComponent(std::move(attacker));
  auto health = std::make_unique<ClampedHealth>();
  b.health = health.get();
  o.AttachComponent(std::move(health));
  return b;
}

// How an enemy learns of the player: through its real volumes, or only through the relays a test raises
// itself (the volumes then report nothing, wherever the player stands).
enum class Volumes { Live, Quiet };

inline void Silence(EnemyBody& b) {
  for (TriggerHandler* v : {b.sight, b.near})
    v->GetComponent<rt::SphereCollider>()->reportLayers = rt::LayerSet::None();
}

// Raises a relay's event as its volume would.
inline void Raise(TriggerHandler& relay, bool enter, rt::Collider& other) {
  (enter ? relay.OnEnter : relay.OnExit).Invoke(other);
}

// A horizontal offset `distance` units out at `degrees` from world forward, turning towards world right.
inline rt::Vec3 Toward(float degrees, float distance) {
  float a = glm::radians(degrees);
  return {std::sin(a) * distance, 0, std::cos(a) * distance};
}

inline rt::LayerSet EnemyCastLayers() {
  return rt::LayerSet::Of(kWallLayer) | rt::LayerSet::Of(kPlayerLayer) | rt::LayerSet::Of(kEnemyLayer);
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

// A four-level list; each enemy's fixture adds its statistics asset.
class EnemyFixture : public ::testing::Test {
 protected:
  EnemyFixture() {
    rt::Debug::Clear();
    levels.levels = {"Level1", "Level2", "Level3", "Level4"};
  }

  // Makes `name` the active scene, with a registry of `assets`; whatever `build` adds comes after it.
  void Level(const std::string& name, std::vector<rt::SettingsAsset*> assets,
             std::function<void(rt::Runtime&)> build = {}) {
    LoadLevel(runtime, name, [assets, build](rt::Runtime& r) {
      MakeRig(r, assets);
      if (build) build(r);
    });
  }

  rt::SceneObject& Wall(rt::Vec3 position, rt::Vec3 size = rt::Vec3(1)) {
    return MakeBlock(runtime, "Wall", position, kWallLayer, size);
  }
  void Floor() { MakeBlock(runtime, "Floor", {0, -0.5f, 0}, kGroundLayer, {60, 1, 60}); }
  // Walls in the cells next to the cell centred at `c`, except the one along `open`: a wander ray stops
  // half a unit out, so the runs end where they start.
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

  // The wander destinations marked so far that are still on show, as (time drawn, place); only those
  // drawn in `colour` when one is given.
  struct Mark {
    double drawn;
    rt::Vec3 place;
  };
  static std::vector<Mark> DestinationMarks(std::optional<rt::Rgba> colour = std::nullopt) {
    std::vector<Mark> out;
    for (const rt::Debug::Line& l : rt::Debug::Lines())
      if (l.to.x == l.from.x && l.to.z == l.from.z && Near(l.to.y - l.from.y, 1) &&
          (!colour || l.color == *colour))
        out.push_back({l.expires - 5.0, l.from});
    return out;
  }

  static bool Near(float a, float b, float tolerance = 1e-4f) { return std::fabs(a - b) <= tolerance; }

  // The player, whose hits are noted by frame in `hits`.
  Health& Player(rt::Vec3 position, int layer = kPlayerLayer) {
    Health& player = MakePlayer(runtime, position, 0.2f, layer);
    player.onDamage.Add([this](int) { hits.push_back(runtime.FrameCount()); });
    playerCollider = player.GetComponent<rt::Collider>();
    return player;
  }
  // Raises a relay's event for the player, as its volume would.
  void Raise(TriggerHandler* relay, bool enter) { testing::Raise(*relay, enter, *playerCollider); }

  rt::Runtime runtime;
  rt::PhysicsWorld world{runtime};
  Levels levels;
  rt::Collider* playerCollider = nullptr;
  std::vector<std::uint64_t> hits;
};

}  // namespace gridblast::testing

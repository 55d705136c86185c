/*
 * Builds small physics arenas for bomb tests and reads back what a blast left behind. A test
 * places a bomb with MakeBomb and obstacles with Block or Victim, sets the bomb off, runs frames
 * on the shared runtime, then compares hit points and the positions returned by Effects. Effects
 * are recognised by the object name "Effect", so nothing else in an arena may use that name.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/bombs/Bomb.h"
#include "game/foundation/BombSettings.h"
#include "game/health/Health.h"
#include "runtime/content/Template.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/SphereCollider.h"

namespace gridblast::testing {

// Layers of the tiny arenas below.
constexpr int kWallLayer = 3;
constexpr int kBoxLayer = 4;
constexpr int kEnemyLayer = 6;
// Has to equal the index the content's layer table gives "Bomb"; BombPlacing asserts this.
constexpr int kBombLayer = 7;
constexpr int kFloorLayer = 2;  // never damageable

// A runtime with real physics, a fuse setting and an empty effect template whose copies the tests count.
class BombFixture : public ::testing::Test {
 protected:
  // Ten seconds keeps the fuse from running out in tests that run only a few frames.
  BombFixture() { settings.timeToExplosion = 10; }

  // The bomb keeps a pointer to the fuse passed in, so those settings must outlive it.
  Bomb& MakeBomb(rt::Vec3 position, BombSettings* fuse = nullptr) {
    rt::SceneObject& o = runtime.CreateObject("Bomb");
    o.SetLayer(kBombLayer);
    o.GetTransform().SetPosition(position);
    o.AddComponent<rt::SphereCollider>().radius = 0.35f;
    Bomb& bomb = o.AddComponent<Bomb>();
    bomb.bombSettings = fuse ? fuse : &settings;
    bomb.effect = &effect;
    bomb.damageable = rt::LayerSet::Of(kWallLayer) | rt::LayerSet::Of(kBoxLayer) |
                      rt::LayerSet::Of(kEnemyLayer) | rt::LayerSet::Of(kBombLayer);
    bomb.damage = 7;
    return bomb;
  }
  rt::SceneObject& Block(const std::string& name, rt::Vec3 position, int layer, rt::Vec3 size = rt::Vec3(1)) {
    rt::SceneObject& o = runtime.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    o.AddComponent<rt::BoxCollider>().size = size;
    return o;
  }
  // Starts at 100 hit points, so one hit from a MakeBomb bomb leaves 100 - 7 = 93.
  Health& Victim(const std::string& name, rt::Vec3 position, int layer, rt::Vec3 size = rt::Vec3(1)) {
    Health& health = Block(name, position, layer, size).AddComponent<Health>();
    health.SetMaxHp(100);
    return health;
  }

  // Where the effects made so far stand, sorted.
  std::vector<rt::Vec3> Effects() const {
    std::vector<rt::Vec3> out;
    for (rt::SceneObject* o : runtime.Objects())
      if (o->Name() == "Effect") out.push_back(o->GetTransform().Position());
    std::sort(out.begin(), out.end(), Less);
    return out;
  }
  // The effects on the line through `centre` along +x, beyond the centre, as x coordinates.
  std::vector<float> EffectsAlongPlusX(rt::Vec3 centre) const {
    std::vector<float> xs;
    for (rt::Vec3 p : Effects())
      if (Near(p.y, centre.y) && Near(p.z, centre.z) && p.x > centre.x + 0.5f) xs.push_back(p.x);
    return xs;
  }
  static bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }
  // Coordinates within 1e-4 count as equal and the next axis decides, so rounding cannot reorder
  // effects on one line.
  static bool Less(rt::Vec3 a, rt::Vec3 b) {
    if (!Near(a.x, b.x)) return a.x < b.x;
    if (!Near(a.y, b.y)) return a.y < b.y;
    return a.z < b.z - 1e-4f;
  }

  rt::Runtime runtime;
  rt::PhysicsWorld world{runtime};
  BombSettings settings;
  rt::Template effect{rt::Json::parse(R"({"name": "Effect"})"), "test effect", "Effect"};
};

}  // namespace gridblast::testing

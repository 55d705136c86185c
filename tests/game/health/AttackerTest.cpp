/*
 * Checks whom an attack hurts and where its effect appears. The fixture places one attacker with
 * an effect template, and each test adds boxes around it before a single TryAttack. The return
 * value tells whether somebody was damaged, while the effect appears in either case.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "game/health/Attacker.h"
#include "game/health/Health.h"
#include "runtime/content/Template.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsWorld.h"

namespace gridblast {
namespace {

constexpr int kHitLayer = 4;
constexpr int kOtherLayer = 6;

// An attacker standing off the centre of its cell, with an empty effect template.
class AttackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::SceneObject& o = runtime.CreateObject("Zombie");
    // Off centre on each axis: the cell's centre is (2.5, 0.5, -0.5), so an effect placed at the
    // attacker's own position would be noticed.
    o.GetTransform().SetPosition({2.3f, 0.1f, -0.6f});
    attacker = &o.AddComponent<Attacker>();
    attacker->damage = 7;
    attacker->effect = &effect;
    attacker->hitMask = rt::LayerSet::Of(kHitLayer);
  }
  rt::SceneObject& Block(const char* name, rt::Vec3 position, int layer) {
    rt::SceneObject& o = runtime.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    o.AddComponent<rt::BoxCollider>().size = {0.8f, 0.8f, 0.8f};
    return o;
  }
  Health& Victim(const char* name, rt::Vec3 position, int layer) {
    auto& health = Block(name, position, layer).AddComponent<Health>();
    // Setting the maximum also fills the hit points, so a victim starts at 20.
    health.SetMaxHp(20);
    return health;
  }
  // Instances are found by the name in the template, so this is null until an attack has shown the
  // effect.
  rt::SceneObject* Effect() const { return runtime.Find("Hit"); }

  rt::Runtime runtime;
  rt::PhysicsWorld world{runtime};
  rt::Template effect{rt::Json::parse(R"({"name": "Hit"})"), "test effect", "Hit"};
  Attacker* attacker = nullptr;
};

TEST_F(AttackerTest, AHitOnlyOnAWallDamagesNobodyButStillShowsTheEffect) {
  Block("Wall", {3.0f, 0.5f, -0.5f}, kHitLayer);
  // This box spans x from 1.6 to 2.4 and so covers the attacker's 2.3; only its layer spares it.
  Health& beside = Victim("OtherLayer", {2.0f, 0.5f, -0.5f}, kOtherLayer);

  EXPECT_FALSE(attacker->TryAttack());

  EXPECT_EQ(beside.HP(), 20);
  ASSERT_NE(Effect(), nullptr);
}

TEST_F(AttackerTest, TheEffectSitsOnTheCentreOfTheAttackersCell) {
  Health& victim = Victim("Player", {2.8f, 0.5f, -0.2f}, kHitLayer);

  EXPECT_TRUE(attacker->TryAttack());

  EXPECT_EQ(victim.HP(), 13);
  ASSERT_NE(Effect(), nullptr);
  EXPECT_TRUE(
      glm::all(glm::epsilonEqual(Effect()->GetTransform().Position(), rt::Vec3(2.5f, 0.5f, -0.5f), 1e-6f)));
}

}  // namespace
}  // namespace gridblast

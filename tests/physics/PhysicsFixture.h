/*
 * Gives each physics test its own runtime and world, plus one-line helpers for filling the scene.
 * The collider helpers go through Object() for the name, layer and position, then set the shape on
 * the new component and return it, so a test can move or compare it later. GoogleTest builds a new
 * fixture for each test, so only static Physics settings could carry over.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/Runtime.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/SphereCollider.h"

// A runtime with its physics world, and helpers that put a collider on a fresh object.
class PhysicsFixture : public ::testing::Test {
 protected:
  // Must stay above the world, which is built from it and has to be destroyed first.
  rt::Runtime runtime;
  rt::PhysicsWorld world{runtime};

  // The setting is static and outlives the fixture, so a test that turns it off would otherwise
  // change the next one.
  void TearDown() override { rt::Physics::SetQueriesHitTriggers(true); }

  rt::SceneObject& Object(const std::string& name, rt::Vec3 position, int layer = 0,
                          rt::SceneObject* parent = nullptr) {
    auto& o = runtime.CreateObject(name, parent);
    o.SetLayer(layer);
    // Set after parenting and in world space: a child placed at x 1.5 under a parent at 0.5 sits 1
    // ahead of it.
    o.GetTransform().SetPosition(position);
    return o;
  }
  // The position is the centre, so a unit box at y -0.5 has its top at 0.
  rt::BoxCollider& Box(const std::string& name, rt::Vec3 position, rt::Vec3 size = rt::Vec3(1), int layer = 0,
                       bool trigger = false) {
    auto& c = Object(name, position, layer).AddComponent<rt::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  rt::SphereCollider& Sphere(const std::string& name, rt::Vec3 position, float radius, int layer = 0,
                             bool trigger = false) {
    auto& c = Object(name, position, layer).AddComponent<rt::SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
  }
  rt::CapsuleCollider& Capsule(const std::string& name, rt::Vec3 position, float radius, float height,
                               int layer = 0, bool trigger = false) {
    auto& c = Object(name, position, layer).AddComponent<rt::CapsuleCollider>();
    c.radius = radius;
    c.height = height;
    c.isTrigger = trigger;
    return c;
  }
  static std::string NameOf(const rt::Collider* c) { return c ? c->Object().Name() : "(none)"; }
};

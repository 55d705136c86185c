/*
 * Keeps a collider in its runtime's physics world only while it is enabled.
 */
#include "runtime/physics/Collider.h"

#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"
#include "runtime/physics/PhysicsWorld.h"

namespace rt {

RT_COMPONENT(Collider) {
  f.Field("isTrigger", &Collider::isTrigger);
  f.Field("reportLayers", &Collider::reportLayers);
}

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

void Collider::OnEnable() {
  // With no world yet nothing is lost: a PhysicsWorld adds the colliders already enabled when it
  // is constructed.
  if (auto* world = PhysicsWorld::Of(Object().Owner())) world->Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

}  // namespace rt

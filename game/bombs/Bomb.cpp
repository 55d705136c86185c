#include "game/bombs/Bomb.h"

#include "game/foundation/BombSettings.h"
#include "game/foundation/VectorExtensions.h"
#include "game/health/Health.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Transform.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"

namespace gridblast {

float Bomb::Time() const {
  return bombSettings ? bombSettings->timeToExplosion : 0.0f;
}

void Bomb::OnStart() {
  // The fuse keeps the length it reads now, whatever the settings say later.
  StartRoutine(Fuse(Time()));
}

rt::Routine Bomb::Fuse(float seconds) {
  co_await rt::WaitSeconds{seconds};
  Explode();
}

void Bomb::Explode() {
  if (_exploded) return;
  _exploded = true;
  StartRoutine(Blast());
}

rt::Routine Bomb::Blast() {
  co_await rt::NextFrame{};
  rt::Vec3 at = Position();
  rt::log::Debug("bomb exploded at ({:.1f}, {:.1f})", at.x, at.z);
  rt::Transform& t = GetTransform();
  LineDamage(t.Forward());
  LineDamage(-t.Forward());
  LineDamage(t.Right());
  LineDamage(-t.Right());
  CentreDamage();
  SpawnEffect(Position());
  OnBeforeDestroy.Invoke();
  Object().Owner().Destroy(Object());
}

void Bomb::LineDamage(rt::Vec3 direction) {
  // The bomb's own collider overlaps the box where it starts, so the sweep never reports it.
  std::optional<rt::RayHit> hit = rt::Physics::BoxCast(Position(), rt::Vec3(kHalfSize), direction, Distance(),
                                                       damageable, rt::QueryTriggers::Collide);
  TryDamage(hit);
  SpawnLineEffect(hit, direction);
}

void Bomb::CentreDamage() {
  // Every collider counts: a thing with two colliders on the cell is hit twice.
  for (rt::Collider* collider :
       rt::Physics::OverlapSphere(Position(), kCentreRadius, damageable, rt::QueryTriggers::Collide))
    if (auto* health = collider->Object().GetComponent<Health>()) health->SetHP(health->HP() - damage);
}

void Bomb::TryDamage(const std::optional<rt::RayHit>& hit) {
  if (!hit || !hit->collider) return;
  rt::Ref<rt::SceneObject> target = hit->collider->Object().Self();
  if (auto* health = target->GetComponent<Health>()) {
    SpawnEffect(VectorExtensions::GridRound(target->GetTransform().Position()));
    health->SetHP(health->HP() - damage);
  }
  // The write above may have set off anything; look the object up again.
  if (!target) return;
  if (auto* other = target->GetComponent<Bomb>()) other->Explode();
}

void Bomb::SpawnLineEffect(const std::optional<rt::RayHit>& hit, rt::Vec3 direction) {
  // A free line shows its three cells; a blocked one only the free cells in front of what blocks it.
  float length = hit ? hit->distance : 4.0f;
  rt::Vec3 origin = Position();
  for (int k = 1; static_cast<float>(k) < length; ++k)
    SpawnEffect(origin + static_cast<float>(k) * direction);
}

void Bomb::SpawnEffect(rt::Vec3 position) {
  if (effect) rt::Instantiate(*effect).GetTransform().SetPosition(position);
}

RT_COMPONENT(Bomb) {
  f.Field("bombSettings", &Bomb::bombSettings);
  f.Field("effect", &Bomb::effect);
  f.Field("damageable", &Bomb::damageable);
  f.Field("damage", &Bomb::damage);
  f.Operation("Explode", &Bomb::Explode);
}

}  // namespace gridblast

#include "game/health/Attacker.h"

#include "game/foundation/VectorExtensions.h"
#include "game/health/Health.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"

namespace gridblast {

void Attacker::Attack() {
  TryAttack();
}

bool Attacker::TryAttack() {
  rt::Vec3 position = Position();
  // Every collider counts once: an object with two colliders in reach takes the damage twice.
  std::vector<rt::Collider*> found = rt::Physics::OverlapSphere(position, kReach, hitMask);
  bool damaged = false;
  for (rt::Collider* collider : found) {
    if (auto* health = collider->Object().GetComponent<Health>()) {
      health->SetHP(health->HP() - damage);
      damaged = true;
    }
  }
  // A wall alone still shows the hit.
  if (!found.empty() && effect)
    rt::Instantiate(*effect).GetTransform().SetPosition(VectorExtensions::GridRound(position));
  return damaged;
}

RT_COMPONENT(Attacker) {
  f.Field("damage", &Attacker::damage);
  f.Field("effect", &Attacker::effect);
  f.Field("hitMask", &Attacker::hitMask);
  f.Operation("Attack", &Attacker::Attack);
}

}  // namespace gridblast

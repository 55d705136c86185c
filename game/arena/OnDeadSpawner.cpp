/*
 * Subscribes to the death event of the Health on its own object and creates the listed templates
 * when it fires; without a Health, only a direct call to Spawn has an effect.
 */
#include "game/arena/OnDeadSpawner.h"

#include "game/foundation/VectorExtensions.h"
#include "game/health/Health.h"
#include "runtime/content/Instantiate.h"
#include "runtime/content/Reflect.h"
#include "runtime/content/Template.h"

namespace gridblast {

void OnDeadSpawner::OnStart() {
  auto* health = GetComponent<Health>();
  if (!health) return;
  rt::Ref<OnDeadSpawner> self = SelfAs<OnDeadSpawner>();
  health->OnDead.Add([self] {
    if (OnDeadSpawner* spawner = self.Get()) spawner->Spawn();
  });
}

void OnDeadSpawner::Spawn() {
  // Rounded once, before the loop, so all copies share the same position.
  rt::Vec3 cell = VectorExtensions::GridRound(Position());
  // Empty slots in the list are skipped.
  for (rt::Template* t : _toSpawn)
    if (t) rt::Instantiate(*t, cell, glm::quat(1, 0, 0, 0));
}

RT_COMPONENT(OnDeadSpawner) {
  f.Field("_toSpawn", &OnDeadSpawner::_toSpawn);
}

}  // namespace gridblast

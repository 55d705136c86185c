#include "game/arena/EnemyRegistry.h"

#include <algorithm>

#include "game/health/Health.h"
#include "runtime/content/Reflect.h"

namespace gridblast {

AutoClear<std::vector<rt::Ref<rt::SceneObject>>> EnemyRegistry::enemies;
AutoAction<> EnemyRegistry::OnAllDead;
AutoClear<bool> EnemyRegistry::isAllDead;

void EnemyRegistry::OnStart() {
  enemies.Value().push_back(Object().Self());
  // A late arrival (an enemy spawned on a death) makes the level wait for it too.
  isAllDead.SetValue(false);
  // Without a health the enemy can never leave, and the level never reaches its all-dead moment.
  if (auto* health = GetComponent<Health>()) {
    rt::Ref<EnemyRegistry> self = SelfAs<EnemyRegistry>();
    health->OnDead.Add([self] {
      if (EnemyRegistry* registry = self.Get()) registry->RemoveFromRegistry();
    });
  }
}

void EnemyRegistry::RemoveFromRegistry() {
  auto& list = enemies.Value();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.Get() == &Object(); });
  if (it != list.end()) list.erase(it);
  if (!list.empty()) return;
  // Also when the list was empty already (a second death of the last enemy): the moment repeats.
  OnAllDead.Invoke();
  isAllDead.SetValue(true);
}

RT_COMPONENT(EnemyRegistry) {}

}  // namespace gridblast

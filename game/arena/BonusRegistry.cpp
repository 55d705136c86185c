#include "game/arena/BonusRegistry.h"

#include <algorithm>

#include "game/arena/Bonus.h"
#include "runtime/content/Reflect.h"

namespace gridblast {

AutoClear<std::vector<rt::Ref<rt::SceneObject>>> BonusRegistry::bonuses;

void BonusRegistry::OnStart() {
  bonuses.Value().push_back(Object().Self());
}

void BonusRegistry::OnDisable() {
  auto& list = bonuses.Value();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.Get() == &Object(); });
  if (it != list.end()) list.erase(it);
}

void BonusRegistry::DisableBonuses() {
  // A given bonus leaves at the end of the frame, but walk a copy all the same.
  std::vector<rt::Ref<rt::SceneObject>> list = bonuses.Value();
  for (const auto& entry : list)
    if (rt::SceneObject* object = entry.Get())
      if (auto* bonus = object->GetComponent<Bonus>()) bonus->SetEnabled(false);
}

RT_COMPONENT(BonusRegistry) {}

}  // namespace gridblast

#include "game/arena/BoxRegistry.h"

#include <algorithm>

#include "game/arena/EnemyRegistry.h"
#include "game/arena/MapTextures.h"
#include "game/foundation/Scriptables.h"
#include "game/health/Health.h"
#include "runtime/content/Reflect.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"

namespace gridblast {

namespace {
// Enough to break any box built with the usual hit points; a sturdier box survives the pass.
constexpr int kClearingDamage = 100;
}  // namespace

AutoClear<std::vector<rt::Ref<rt::SceneObject>>> BoxRegistry::boxes;
AutoClear<bool> BoxRegistry::firstCalled;

void BoxRegistry::OnStart() {
  if (!firstCalled.Value()) {
    firstCalled.SetValue(true);
    ApplyLevelTexture();
    EnemyRegistry::OnAllDead.OnAction.Add(&BoxRegistry::ForceDisable);
  }
  auto* health = GetComponent<Health>();
  if (!health) return;
  rt::Ref<BoxRegistry> self = SelfAs<BoxRegistry>();
  health->OnDead.Add([self] {
    if (BoxRegistry* registry = self.Get()) registry->RemoveFromRegistry();
  });
  boxes.Value().push_back(Object().Self());
}

void BoxRegistry::ApplyLevelTexture() {
  auto* mapTextures = Scriptables::GetScriptable<MapTextures>();
  if (!mapTextures) return;
  rt::Texture* texture = mapTextures->GetTextureByLevel();
  if (!texture) return;
  auto* renderer = Object().GetComponentInChildren<rt::MeshRenderer>();
  // A renderer without a material of its own draws with the default one, which every untextured
  // object of the level shares: that one is left alone.
  if (!renderer || !renderer->material) return;
  renderer->material->SetTexture(rt::Material::kBaseMap, texture);
}

void BoxRegistry::RemoveFromRegistry() {
  auto& list = boxes.Value();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.Get() == &Object(); });
  if (it != list.end()) list.erase(it);
}

void BoxRegistry::ForceDisable() {
  auto& list = boxes.Value();
  if (list.empty()) return;
  rt::SceneObject* first = list.front().Get();
  BoxRegistry* owner = first ? first->GetComponent<BoxRegistry>() : nullptr;
  if (owner) owner->StartRoutine(owner->DelayedDisable());
}

rt::Routine BoxRegistry::DelayedDisable() {
  // Walking down keeps the lower indices valid while the boxes that die leave the list; an index the
  // shrinking list no longer reaches is passed over without costing a frame.
  for (int i = static_cast<int>(boxes.Value().size()) - 1; i >= 0; --i) {
    auto& list = boxes.Value();
    if (i >= static_cast<int>(list.size())) continue;
    rt::SceneObject* box = list[static_cast<std::size_t>(i)].Get();
    if (!box) continue;
    if (auto* health = box->GetComponent<Health>()) health->SetHP(health->HP() - kClearingDamage);
    co_await rt::NextFrame{};
  }
}

RT_COMPONENT(BoxRegistry) {}

}  // namespace gridblast

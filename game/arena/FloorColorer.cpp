#include "game/arena/FloorColorer.h"

#include "game/arena/MapTextures.h"
#include "game/foundation/Scriptables.h"
#include "runtime/content/Reflect.h"
#include "runtime/render/Material.h"
#include "runtime/render/MeshRenderer.h"

namespace gridblast {

AutoClear<bool> FloorColorer::hasStarted;

void FloorColorer::OnStart() {
  if (hasStarted.Value()) return;
  hasStarted.SetValue(true);
  auto* mapTextures = Scriptables::GetScriptable<MapTextures>();
  if (!mapTextures) return;
  std::optional<rt::Rgba> color = mapTextures->GetColorByLevel();
  auto* renderer = GetComponent<rt::MeshRenderer>();
  // Never the default material: every object without a material of its own would change with it.
  if (!color || !renderer || !renderer->material) return;
  renderer->material->color = *color;
}

RT_COMPONENT(FloorColorer) {}

}  // namespace gridblast

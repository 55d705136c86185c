#pragma once
#include <memory>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"

namespace rt {
class Material;
class MeshRenderer;
}  // namespace rt

namespace gridblast {

class BombSettings;

// Shifts the colour of the listed renderers of a burning bomb from the first one's colour to
// neededColor, paced by the settings' fuse time read every frame. All listed renderers share one copy
// of the first one's material, so the template's shared material never changes.
class BombColorChanger : public rt::Component {
 public:
  rt::Rgba neededColor{1, 0, 0, 1};
  BombSettings* bombSettings = nullptr;
  std::vector<rt::Ref<rt::MeshRenderer>> toColor;

  // The editor's default list: every renderer on the object and its descendants.
  void Reset();

 protected:
  void OnStart() override;

 private:
  rt::Routine Resizer();
  void TakeMaterial();
  void Apply(float elapsed);

  std::shared_ptr<rt::Material> material_;
  rt::Rgba startColor_{1, 1, 1, 1};
};

}  // namespace gridblast

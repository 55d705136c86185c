#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Types.h"

namespace rt {

// The sun: a directional light shining along its object's forward, with the scene's ambient light and
// the softness of the shadows it casts. The first live light is the one used.
class Light : public Component {
 public:
  // Data fields.
  Rgba color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  Rgba ambient{0.42f, 0.45f, 0.52f, 1};
  float shadowStrength = 0.6f;  // 0: no shadows, 1: shadowed parts get ambient light only
  float shadowDistance = 40;    // shadows are drawn this far from the camera's view

  Vec3 Direction() const;

  static Light* Main();
  static const std::vector<Light*>& Live();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rt

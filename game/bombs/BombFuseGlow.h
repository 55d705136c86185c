#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Types.h"

namespace rt {
class MeshRenderer;
}

namespace gridblast {

class BombSettings;

// Makes a burning bomb blink: the listed parts glow with glowColor in pulses that come faster and
// brighter as the fuse burns (slowRate blinks a second when lit, fastRate when it blows), paced like
// the growth and the tint by the settings' fuse time read every frame. The glow is the material's
// emission, so light and shadow never hide it. It writes only to per-bomb copies of the materials
// (the one the tint shares out, or one of its own), never to a template's shared material.
class BombFuseGlow : public rt::Component {
 public:
  rt::Rgba glowColor{1, 0.6f, 0.2f, 1};
  float slowRate = 1.5f;
  float fastRate = 7;
  BombSettings* bombSettings = nullptr;
  std::vector<rt::Ref<rt::MeshRenderer>> toGlow;

 protected:
  void OnUpdate() override;

 private:
  // The glow strength, 0 to 1, `cycles` into a blink with the fuse burnt by `progress` (0 to 1): dark
  // between blinks, a full glow at the peak of the last ones.
  static float Strength(float cycles, float progress);

  float elapsed_ = 0;
  float cycles_ = 0;
};

}  // namespace gridblast

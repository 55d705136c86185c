#pragma once
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Types.h"

namespace gridblast {

class BombSettings;

// Swells the listed parts of a burning bomb from a local scale of 1 to neededSize, paced by the
// settings' fuse time read every frame.
class BombResizer : public rt::Component {
 public:
  rt::Vec3 neededSize{1, 1, 1};
  BombSettings* bombSettings = nullptr;
  std::vector<rt::Ref<rt::SceneObject>> toResize;

  // The editor's default list: the object's direct children, in their order.
  void Reset();

 protected:
  void OnStart() override;

 private:
  rt::Routine Resizer();
  void Apply(float elapsed);
};

}  // namespace gridblast

#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace rt {
class RectTransform;
}

namespace gridblast {

// A screen-space arrow that glides towards the portal's point on the screen, stays 50 pixels inside
// every edge and turns to point at the portal from where it stood at the start of the frame. It moves
// with game time, so it stands still once the round has ended.
class ArrowToPortal : public rt::Component {
 public:
  static constexpr float kEdgeMargin = 50;

  rt::Ref<rt::RectTransform> rectTransform;  // its own rect, taken at the first frame

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace gridblast

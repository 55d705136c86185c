#pragma once
#include "runtime/core/Ref.h"

namespace rt {
class Renderer;
class Runtime;
class RectTransform;
class Text;
}  // namespace rt

namespace gridblast {

class FrameStats;

// F3 in a window: draws every collider's outline (solid ones white, trigger volumes green) together
// with the game's debug rays and lines (sight tests, wander targets) and the components' own debug
// shapes (a ghost's drift rectangle), for level designers and whoever works on enemy behaviour, and a
// readout of the frame rate and frame times of the last second under the coin counter. It only draws;
// play is unchanged.
class DebugOverlay {
 public:
  DebugOverlay(rt::Runtime& runtime, rt::Renderer& renderer, const FrameStats& stats)
      : runtime_(runtime), renderer_(renderer), stats_(stats) {}
  // Called before each frame with whether F3 was pressed at the last one.
  void BeforeFrame(bool togglePressed);

 private:
  void ShowReadout(bool shown);
  void BuildReadout();
  void UpdateReadout();

  rt::Runtime& runtime_;
  rt::Renderer& renderer_;
  const FrameStats& stats_;
  bool shown_ = false;
  rt::Ref<rt::Text> readout_;  // lives on its own canvas, which survives scene loads
  rt::Ref<rt::RectTransform> strip_;
  int framesSinceUpdate_ = 0;
};

}  // namespace gridblast

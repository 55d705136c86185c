#pragma once

namespace rt {
class Renderer;
class Runtime;
}  // namespace rt

namespace gridblast {

// F3 in a window: draws every collider's outline (solid ones white, trigger volumes green) together
// with the game's debug rays and lines (sight tests, wander targets) and the components' own debug
// shapes (a ghost's drift rectangle), for level designers and
// whoever works on enemy behaviour. It only draws; play is unchanged.
class DebugOverlay {
 public:
  DebugOverlay(rt::Runtime& runtime, rt::Renderer& renderer) : runtime_(runtime), renderer_(renderer) {}
  // Called before each frame with whether F3 was pressed at the last one.
  void BeforeFrame(bool togglePressed);

 private:
  rt::Runtime& runtime_;
  rt::Renderer& renderer_;
  bool shown_ = false;
};

}  // namespace gridblast

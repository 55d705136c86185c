#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Types.h"

namespace rt {

// The root of a screen-space user interface: its rect covers the whole screen. Layouts are authored
// for a reference resolution and scaled to the real screen, so a panel made for 1080 x 1920 keeps its
// proportions in a 540 x 960 window. Canvases draw in order of sortOrder (higher on top), then of
// creation.
class Canvas : public Component {
 public:
  int sortOrder = 0;
  // Canvas units are pixels of this resolution; (0, 0) makes one unit one screen pixel.
  Vec2 referenceResolution{1080, 1920};
  // 0 scales with the screen's width, 1 with its height, in between a geometric blend.
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas rect's size in canvas units.
  Vec2 Size() const;
};

}  // namespace rt

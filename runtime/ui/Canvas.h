#pragma once
#include "runtime/core/Component.h"
#include "runtime/core/Types.h"

namespace rt {

// How a canvas turns its reference resolution into a scale for the real screen.
enum class CanvasScaleMode {
  // A geometric blend of the width and height ratios (matchWidthOrHeight). Keeps sizes steady across
  // screens, but a layout as tall as the reference no longer fits a landscape window.
  MatchWidthOrHeight,
  // The smaller ratio, taken on the safe area: the whole reference rect always fits inside it, so a
  // panel laid out within the reference is never cut off, whatever the window's shape.
  Fit,
};

// The root of a screen-space user interface: its rect covers the whole screen. Layouts are authored
// for a reference resolution and scaled to the real screen, so a panel made for 1080 x 1920 keeps its
// proportions in a 540 x 960 window. Canvases draw in order of sortOrder (higher on top), then of
// creation.
class Canvas : public Component {
 public:
  int sortOrder = 0;
  // Canvas units are pixels of this resolution; (0, 0) makes one unit one screen pixel.
  Vec2 referenceResolution{1080, 1920};
  CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
  // 0 scales with the screen's width, 1 with its height, in between a geometric blend.
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas rect's size in canvas units.
  Vec2 Size() const;
  // The part of the canvas inside the screen's safe area (Screen::SafeInsets), in canvas units from
  // the screen's bottom-left corner. Rects marked safeArea lay out in it.
  struct Area {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
  };
  Area SafeRect() const;
};

}  // namespace rt

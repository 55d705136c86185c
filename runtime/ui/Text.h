#pragma once
#include <string>

#include "runtime/ui/Graphic.h"

namespace rt {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A text label in its object's rect, in DejaVu Sans. fontSize is in canvas units (so it scales with
// the canvas like the layout); lines break at '\n' and, with wrap, at spaces to fit the rect's width.
// Labels do not catch the pointer unless raycastTarget is set, so a label over a control or the input
// area never swallows a touch.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 36;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool bold = false;
  bool wrap = true;

  void SetText(const std::string& value) { text = value; }
  // Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 top, 0.5 middle, 1 bottom) placement.
  Vec2 AlignmentFactors() const;
};

}  // namespace rt

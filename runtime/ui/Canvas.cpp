/*
 * Works out how many screen pixels one canvas unit covers, and from that the canvas size and safe
 * area. The screen is read on each call, so a resize needs no update here.
 */
#include "runtime/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/content/Reflect.h"
#include "runtime/render/Screen.h"

namespace rt {

RT_ENUM_NAMES(CanvasScaleMode, "MatchWidthOrHeight", "Fit")

RT_COMPONENT(Canvas) {
  f.Field("sortOrder", &Canvas::sortOrder);
  f.Field("referenceResolution", &Canvas::referenceResolution);
  f.Field("scaleMode", &Canvas::scaleMode);
  f.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

namespace {

// The safe area in pixels: never less than one pixel a side, even with insets that swallow the screen.
Vec2 SafeSize() {
  Screen::Insets in = Screen::SafeInsets();
  return {std::max(1.0f, float(Screen::Width()) - in.left - in.right),
          std::max(1.0f, float(Screen::Height()) - in.top - in.bottom)};
}

}  // namespace

float Canvas::ScaleFactor() const {
  // One side at zero or below is enough to give 1, which keeps the divisions and logarithms below
  // defined.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  if (scaleMode == CanvasScaleMode::Fit) {
    Vec2 safe = SafeSize();
    return std::min(safe.x / referenceResolution.x, safe.y / referenceResolution.y);
  }
  float w = std::log2(float(Screen::Width()) / referenceResolution.x);
  float h = std::log2(float(Screen::Height()) / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms is geometric: a 2160 x 1920 screen on a 1080 x 1920 reference gives w = 1
  // and h = 0, so a match of 0.5 scales by about 1.41, not 1.5.
  return std::exp2(w + (h - w) * match);
}

Vec2 Canvas::Size() const {
  return Vec2(float(Screen::Width()), float(Screen::Height())) / ScaleFactor();
}

Canvas::Area Canvas::SafeRect() const {
  float s = ScaleFactor();
  Screen::Insets in = Screen::SafeInsets();
  return {Vec2(in.left, in.bottom) / s, Size() - Vec2(in.right, in.top) / s};
}

}  // namespace rt

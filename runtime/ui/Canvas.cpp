#include "runtime/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/content/Reflect.h"
#include "runtime/render/Screen.h"

namespace rt {

RT_COMPONENT(Canvas) {
  f.Field("sortOrder", &Canvas::sortOrder);
  f.Field("referenceResolution", &Canvas::referenceResolution);
  f.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::ScaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float w = std::log2(float(Screen::Width()) / referenceResolution.x);
  float h = std::log2(float(Screen::Height()) / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(w + (h - w) * match);
}

Vec2 Canvas::Size() const {
  return Vec2(float(Screen::Width()), float(Screen::Height())) / ScaleFactor();
}

}  // namespace rt

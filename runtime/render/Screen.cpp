#include "runtime/render/Screen.h"

#include <algorithm>

namespace rt {
namespace {
int width = Screen::kDefaultWidth;
int height = Screen::kDefaultHeight;
float dpiScale = 1;
Screen::Insets safeInsets;
}  // namespace

int Screen::Width() {
  return width;
}
int Screen::Height() {
  return height;
}

void Screen::SetSize(int w, int h) {
  width = std::max(1, w);
  height = std::max(1, h);
}

float Screen::DpiScale() {
  return dpiScale;
}
void Screen::SetDpiScale(float scale) {
  dpiScale = scale > 0 ? scale : 1;
}

Screen::Insets Screen::SafeInsets() {
  // Clamped on reading, so a later resize never leaves a safe area of negative size.
  auto clamp = [](float v, int size) { return std::clamp(v, 0.0f, float(size) * 0.5f); };
  return {clamp(safeInsets.left, width), clamp(safeInsets.right, width), clamp(safeInsets.top, height),
          clamp(safeInsets.bottom, height)};
}
void Screen::SetSafeInsets(Insets insets) {
  safeInsets = insets;
}

}  // namespace rt

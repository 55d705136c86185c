#include "runtime/render/Screen.h"

#include <algorithm>

namespace rt {
namespace {
int width = Screen::kDefaultWidth;
int height = Screen::kDefaultHeight;
float dpiScale = 1;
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

}  // namespace rt

/*
 * Keeps the fill amount within 0..1 and computes the part of the rect to draw, first as fractions
 * of it, then as screen corners.
 */
#include "runtime/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "runtime/content/Reflect.h"
#include "runtime/render/Texture.h"
#include "runtime/ui/RectTransform.h"

namespace rt {

RT_ENUM_NAMES(FillMethod, "None", "Horizontal", "Vertical")

RT_COMPONENT(Image) {
  f.Field("color", &Image::color);
  f.Field("raycastTarget", &Image::raycastTarget);
  f.Field("texture", &Image::texture);
  f.Field("fillMethod", &Image::fillMethod);
  f.Field("fillOrigin", &Image::fillOrigin);
  f.Field("fillAmount", &Image::fillAmount);
  f.Operation("SetFillAmount", &Image::SetFillAmount);
}

namespace {
// A division by zero upstream (a bar with no maximum) gives NaN: show it empty.
float Clamped(float amount) {
  // NaN needs its own test because clamp compares, and comparisons with NaN are false, so it would
  // pass through.
  return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}
}  // namespace

float Image::FillAmount() const {
  return Clamped(fillAmount);
}
void Image::SetFillAmount(float amount) {
  fillAmount = Clamped(amount);
}

Vec4 Image::FillBox() const {
  Vec4 box{0, 0, 1, 1};  // xMin, yMin, xMax, yMax
  float fill = FillAmount();
  if (fillMethod == FillMethod::Horizontal) {
    // Filling from the right moves the left edge: an amount of 0.25 sets box.x to 0.75 and leaves
    // 0.75..1. An origin other than 1 counts as 0.
    if (fillOrigin == 1)
      box.x = 1 - fill;
    else
      box.z = fill;
  } else if (fillMethod == FillMethod::Vertical) {
    if (fillOrigin == 1)
      box.y = 1 - fill;
    else
      box.w = fill;
  }
  return box;
}

std::array<Vec2, 4> Image::ScreenQuad(const RectTransform& rect) const {
  Vec4 box = FillBox();
  auto r = rect.LocalRect();
  glm::mat3 m = rect.LocalToScreen();
  auto at = [&](float fx, float fy) {
    Vec2 local = r.min + Vec2(fx, fy) * r.Size();
    // The third coordinate of 1 lets the matrix's translation apply. Corners are mapped one by
    // one, so a rotated rect stays correct.
    return Vec2(m * glm::vec3(local, 1));
  };
  return {at(box.x, box.y), at(box.z, box.y), at(box.z, box.w), at(box.x, box.w)};
}

}  // namespace rt

#pragma once
#include <array>

#include "runtime/ui/Graphic.h"

namespace rt {

class Texture;

enum class FillMethod { None, Horizontal, Vertical };

// A rectangle of colour, optionally textured (the texture is tinted by the colour). A filled image
// shows only the part given by its fill amount: Horizontal fills from the left (fillOrigin 0) or the
// right (1), Vertical from the bottom (0) or the top (1).
class Image : public Graphic {
 public:
  Texture* texture = nullptr;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;

  // How much of a filled image shows, 0..1. Write it through SetFillAmount, which keeps it within
  // 0..1; FillAmount reads it clamped in any case.
  float fillAmount = 1;
  float FillAmount() const;
  void SetFillAmount(float amount);
  // The drawn part of the rect as fractions of it: {min, max} on each axis (the whole rect when the
  // image is not filled).
  Vec4 FillBox() const;
  // The drawn part's corners on the screen (pixels from the bottom-left), counter-clockwise from its
  // own bottom-left corner, for the image's object's `rect`.
  std::array<Vec2, 4> ScreenQuad(const RectTransform& rect) const;

  void OnEdit() override { SetFillAmount(fillAmount); }

 protected:
  // A fill from data outside 0..1 is brought into it before anything draws it.
  void OnCreate() override { SetFillAmount(fillAmount); }

 public:
};

}  // namespace rt

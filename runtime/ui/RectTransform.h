#pragma once
#include <array>

#include <glm/glm.hpp>

#include "runtime/core/Component.h"
#include "runtime/core/Types.h"

namespace rt {

class Canvas;

// The layout of a user-interface object inside its parent's rect (the nearest ancestor with a rect
// transform, or the canvas). Like the screen points of the main camera, it measures with y UP: an
// anchor of (0, 0) is the parent's bottom-left corner, (1, 1) its top-right.
//   The anchors mark a box in the parent (as fractions of its size); the rect's size is that box's size
//   plus sizeDelta; its pivot point sits at the point `pivot` of the anchor box, moved by
//   anchoredPosition; it turns by `rotation` degrees counter-clockwise about the pivot and scales.
// An object that carries a Canvas is the canvas's rect: the whole screen, whatever its fields say.
// A rect marked safeArea measures its anchors in the canvas's safe area (Canvas::SafeRect, seen from
// its parent) instead of its parent's rect: a panel's card or a corner button keeps clear of a notch
// while the panel's dimmer behind it still covers the whole screen.
class RectTransform : public Component {
 public:
  struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
  };

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};
  float rotation = 0;  // degrees about the screen normal, counter-clockwise
  Vec2 scale{1, 1};
  bool safeArea = false;

  // The rect in its own units, with the pivot at the origin.
  Rect LocalRect() const;
  // Own units to screen points (pixels, bottom-left origin) and back, as 2-D affine matrices.
  glm::mat3 LocalToScreen() const;
  glm::mat3 ScreenToLocal() const { return glm::inverse(LocalToScreen()); }
  Vec2 ScreenToLocalPoint(Vec2 screenPoint) const;
  // The rect's corners on the screen: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> ScreenCorners() const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;
  // Screen pixels per own unit along x (for text sizes).
  float ScreenScale() const;

  // The pivot's screen point (pixels from the bottom-left) with the depth last given to it.
  Vec3 ScreenPosition() const;
  // Moves the rect so that its pivot lands on a screen point, such as Camera::WorldToScreenPoint of a
  // world position (floating bars, arrows). z is a depth in front of the camera and is kept.
  void SetScreenPosition(Vec3 screenPoint);
  float Depth() const { return depth_; }

  // The canvas this rect is laid out under (nullptr when there is none above it).
  Canvas* GetCanvas() const;

 private:
  struct ParentSpace {
    glm::mat3 toScreen{1};
    Rect rect;
    Canvas* canvas = nullptr;
  };
  ParentSpace Parent() const;
  ParentSpace ParentRect() const;
  Vec2 PivotInParent(const Rect& parentRect) const;
  Canvas* OwnCanvas() const;

  float depth_ = 0;
};

}  // namespace rt

/*
 * Works out where a rect lies on the screen from its anchors, pivot, offset, turn and scale.
 * LocalRect and LocalToScreen ask Parent for the space around them, which asks the next rect above
 * in the same way, until a canvas or the bare screen ends the climb. No layout result is stored,
 * so a changed field or ancestor shows in the next call, and each call costs the whole climb. The
 * point queries map through LocalToScreen or its inverse.
 */
#include "runtime/ui/RectTransform.h"

#include <cmath>

#include "runtime/content/Reflect.h"
#include "runtime/core/SceneObject.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"

namespace rt {

RT_COMPONENT(RectTransform) {
  f.Field("anchorMin", &RectTransform::anchorMin);
  f.Field("anchorMax", &RectTransform::anchorMax);
  f.Field("pivot", &RectTransform::pivot);
  f.Field("sizeDelta", &RectTransform::sizeDelta);
  f.Field("anchoredPosition", &RectTransform::anchoredPosition);
  f.Field("rotation", &RectTransform::rotation);
  f.Field("scale", &RectTransform::scale);
  f.Field("safeArea", &RectTransform::safeArea);
}

namespace {

// glm matrices are indexed by column, so m[2] is the translation.
glm::mat3 Translate(Vec2 t) {
  glm::mat3 m(1);
  m[2] = glm::vec3(t, 1);
  return m;
}

// The columns are the turned and scaled x and y axes, so the scale acts first: with 90 degrees and
// a scale of (2, 1), the point (1, 0) goes to (0, 2).
glm::mat3 RotateScale(float degrees, Vec2 s) {
  float r = glm::radians(degrees);
  float c = std::cos(r), n = std::sin(r);
  glm::mat3 m(1);
  m[0] = glm::vec3(c * s.x, n * s.x, 0);
  m[1] = glm::vec3(-n * s.y, c * s.y, 0);
  return m;
}

Vec2 Apply(const glm::mat3& m, Vec2 p) {
  return Vec2(m * glm::vec3(p, 1));
}

}  // namespace

Canvas* RectTransform::OwnCanvas() const {
  return Object().GetComponent<Canvas>();
}

// The search begins at the object itself, so a canvas's own rect finds that canvas.
Canvas* RectTransform::GetCanvas() const {
  for (SceneObject* o = &Object(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

RectTransform::ParentSpace RectTransform::Parent() const {
  ParentSpace space = ParentRect();
  // A parent scaled to zero has no inverse to carry the safe rect through, so its plain rect is
  // used.
  if (!safeArea || !space.canvas || std::fabs(glm::determinant(space.toScreen)) < 1e-12f) return space;
  // The canvas's safe rect, from canvas units to the screen and on into the parent's own units; the
  // box that holds it there (the same rect unless the parent is turned).
  Canvas::Area safe = space.canvas->SafeRect();
  float s = space.canvas->ScaleFactor();
  glm::mat3 toParent = glm::inverse(space.toScreen);
  Vec2 corners[4] = {safe.min, {safe.min.x, safe.max.y}, safe.max, {safe.max.x, safe.min.y}};
  // Seeded with a real corner: starting from a zero rect would stretch the box to the parent's
  // origin.
  Rect box{Apply(toParent, corners[0] * s), Apply(toParent, corners[0] * s)};
  for (Vec2 c : corners) {
    Vec2 p = Apply(toParent, c * s);
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  space.rect = box;
  return space;
}

RectTransform::ParentSpace RectTransform::ParentRect() const {
  ParentSpace space;
  // Ancestors with neither a canvas nor a rect are passed over. The canvas is looked for first, so
  // an object that has both counts as the canvas.
  for (SceneObject* p = Object().Parent(); p; p = p->Parent()) {
    if (auto* c = p->GetComponent<Canvas>()) {
      space.canvas = c;
      space.rect = {{0, 0}, c->Size()};
      float s = c->ScaleFactor();
      space.toScreen = glm::mat3(1);
      space.toScreen[0][0] = s;
      space.toScreen[1][1] = s;
      return space;
    }
    if (auto* r = p->GetComponent<RectTransform>()) {
      space.toScreen = r->LocalToScreen();
      space.rect = r->LocalRect();
      space.canvas = r->GetCanvas();
      return space;
    }
  }
  // Outside any canvas: the screen itself, one unit per pixel.
  space.rect = {{0, 0}, {float(Screen::Width()), float(Screen::Height())}};
  return space;
}

// The pivot's place in the parent's units. In a parent from 0 to 200 with anchors 0.25 and 0.75,
// the box runs from 50 to 150; a pivot of 0.5 and an offset of 10 give 110.
Vec2 RectTransform::PivotInParent(const Rect& parentRect) const {
  Vec2 size = parentRect.Size();
  Vec2 boxMin = parentRect.min + anchorMin * size;
  Vec2 boxMax = parentRect.min + anchorMax * size;
  return boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
}

RectTransform::Rect RectTransform::LocalRect() const {
  if (Canvas* c = OwnCanvas()) return {{0, 0}, c->Size()};
  Vec2 parentSize = Parent().rect.Size();
  // Anchors set apart stretch with the parent: 0 and 1 in a width of 200 with a sizeDelta of -20
  // give 180, which a pivot of 0.5 lays from -90 to 90.
  Vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  return {-pivot * size, (Vec2(1, 1) - pivot) * size};
}

glm::mat3 RectTransform::LocalToScreen() const {
  if (Canvas* c = OwnCanvas()) {
    glm::mat3 m(1);
    m[0][0] = m[1][1] = c->ScaleFactor();
    return m;
  }
  ParentSpace parent = Parent();
  // Read from right to left: scale and turn about the pivot, which is the local origin, then move
  // to its place in the parent, then go on to the screen.
  return parent.toScreen * Translate(PivotInParent(parent.rect)) * RotateScale(rotation, scale);
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screenPoint) const {
  return Apply(ScreenToLocal(), screenPoint);
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  Rect r = LocalRect();
  glm::mat3 m = LocalToScreen();
  return {Apply(m, r.min), Apply(m, {r.min.x, r.max.y}), Apply(m, r.max), Apply(m, {r.max.x, r.min.y})};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  glm::mat3 m = LocalToScreen();
  if (std::fabs(glm::determinant(m)) < 1e-12f) return false;  // scaled to nothing
  // The point is brought into local units, so a turned rect is tested by its true shape and not by
  // its bounding box.
  return LocalRect().Contains(Apply(glm::inverse(m), screenPoint));
}

float RectTransform::ScreenScale() const {
  glm::mat3 m = LocalToScreen();
  // The length of the x axis on the screen, which a turn leaves alone: a scale of 2 under a canvas
  // factor of 1.5 gives 3.
  return glm::length(Vec2(m[0]));
}

Vec3 RectTransform::ScreenPosition() const {
  return Vec3(Apply(LocalToScreen(), {0, 0}), depth_);
}

void RectTransform::SetScreenPosition(Vec3 screenPoint) {
  depth_ = screenPoint.z;
  // A canvas's rect is fixed by the canvas, so only the depth is taken.
  if (OwnCanvas()) return;
  ParentSpace parent = Parent();
  Vec2 inParent = Apply(glm::inverse(parent.toScreen), Vec2(screenPoint));
  // The pivot moves one for one with anchoredPosition, so adding the gap lands it exactly: a pivot
  // at 110 with an offset of 10, sent to 150, gets an offset of 50.
  anchoredPosition += inParent - PivotInParent(parent.rect);
}

}  // namespace rt

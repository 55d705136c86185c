#include "app/DebugOverlay.h"

#include "runtime/core/Debug.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/render/Renderer.h"

namespace gridblast {
namespace {

// The edges of a shape's rotated box (boxes exactly; spheres and capsules by their bounds).
void Outline(const rt::WorldShape& shape, rt::Rgba colour) {
  rt::Vec3 half = shape.halfExtents;
  if (shape.kind != rt::ShapeKind::Box) {
    rt::Vec3 mn, mx;
    shape.Bounds(mn, mx);
    half = (mx - mn) * 0.5f;
  }
  glm::quat rotation = shape.kind == rt::ShapeKind::Box ? shape.rotation : glm::quat(1, 0, 0, 0);
  auto corner = [&](int i) {
    rt::Vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    return shape.center + rotation * (s * half);
  };
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4})
      if (!(i & bit)) rt::Debug::DrawLine(corner(i), corner(i | bit), colour);
}

}  // namespace

void DebugOverlay::BeforeFrame(bool togglePressed) {
  if (togglePressed) {
    shown_ = !shown_;
    renderer_.drawDebugLines = shown_;
  }
  if (!shown_) return;
  rt::Physics::ForEachCollider([](rt::Collider& c, const rt::WorldShape& shape) {
    Outline(shape, c.isTrigger ? rt::Rgba(0.3f, 1.0f, 0.4f, 1.0f) : rt::Rgba(1.0f));
  });
  runtime_.DrawDebugShapes();
}

}  // namespace gridblast

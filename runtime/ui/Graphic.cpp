/*
 * Finds the graphic's rect and works out its draw colour.
 */
#include "runtime/ui/Graphic.h"

#include "runtime/core/SceneObject.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"

namespace rt {

RectTransform* Graphic::Rect() const {
  return Object().GetComponent<RectTransform>();
}

Rgba Graphic::DrawColor() const {
  Selectable* s = tintSource_.Get();
  // A control that has switched to another target graphic no longer tints this one.
  return s && s->TargetGraphic() == this ? color * s->CurrentTint() : color;
}

}  // namespace rt

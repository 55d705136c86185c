#include "runtime/ui/UiOrder.h"

#include <algorithm>

#include "runtime/core/Runtime.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/RectTransform.h"

namespace rt {
namespace {

void Walk(SceneObject& o, Canvas* canvas, float alpha, std::vector<UiOrder::Node>& out) {
  if (!o.ActiveInHierarchy()) return;
  if (auto* group = o.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled())
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  if (alpha <= 0) return;
  if (auto* rect = o.GetComponent<RectTransform>()) out.push_back({&o, rect, canvas, alpha});
  for (auto* child : o.Children()) Walk(*child, canvas, alpha, out);
}

bool UnderAnotherCanvas(const SceneObject& o) {
  for (SceneObject* p = o.Parent(); p; p = p->Parent())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

std::vector<UiOrder::Node> UiOrder::Collect(const Runtime& runtime) {
  std::vector<Canvas*> roots;
  for (Canvas* c : runtime.FindObjectsOfType<Canvas>())
    if (c->IsActiveAndEnabled() && !UnderAnotherCanvas(c->Object())) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<Node> out;
  for (Canvas* c : roots) Walk(c->Object(), c, 1, out);
  return out;
}

}  // namespace rt

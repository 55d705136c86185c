#include "runtime/ui/UiOrder.h"

#include <algorithm>

#include "runtime/core/Runtime.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

namespace rt {
namespace {

void Walk(SceneObject& o, Canvas* canvas, std::vector<UiOrder::Node>& out) {
  if (!o.ActiveInHierarchy()) return;
  if (auto* rect = o.GetComponent<RectTransform>()) out.push_back({&o, rect, canvas});
  for (auto* child : o.Children()) Walk(*child, canvas, out);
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
  for (Canvas* c : roots) Walk(c->Object(), c, out);
  return out;
}

}  // namespace rt

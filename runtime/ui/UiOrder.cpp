#include "runtime/ui/UiOrder.h"

#include <algorithm>
#include <cstdint>

#include "runtime/core/Runtime.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/RectTransform.h"

namespace rt {
namespace {

// The drawing order's shape: every active object under a root canvas, depth first, with what the
// order asks of it. It changes only when objects or components come, go, change parent or activity
// (SceneObject::Generation), or a canvas is switched or re-sorted; a group's fade is read afresh each
// time from the group itself.
struct Entry {
  SceneObject* object;
  RectTransform* rect;
  CanvasGroup* group;
  Canvas* canvas;
  std::uint32_t end;  // the entry after this object's tree
};

struct CanvasSeen {
  Canvas* canvas;
  bool live;
  int sortOrder;
};

struct Shape {
  const Runtime* runtime = nullptr;
  std::uint64_t generation = 0;
  std::vector<CanvasSeen> canvases;
  std::vector<Entry> entries;
};

void Walk(SceneObject& o, Canvas* canvas, std::vector<Entry>& out) {
  if (!o.ActiveInHierarchy()) return;
  std::size_t at = out.size();
  out.push_back({&o, o.GetComponent<RectTransform>(), o.GetComponent<CanvasGroup>(), canvas, 0});
  for (auto* child : o.Children()) Walk(*child, canvas, out);
  out[at].end = static_cast<std::uint32_t>(out.size());
}

bool UnderAnotherCanvas(const SceneObject& o) {
  for (SceneObject* p = o.Parent(); p; p = p->Parent())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}

bool StillHolds(const Shape& shape, const Runtime& runtime) {
  if (shape.runtime != &runtime || shape.generation != SceneObject::Generation()) return false;
  for (const CanvasSeen& c : shape.canvases)
    if (c.live != c.canvas->IsActiveAndEnabled() || c.sortOrder != c.canvas->sortOrder) return false;
  return true;
}

const Shape& ShapeOf(const Runtime& runtime) {
  static Shape shape;
  if (StillHolds(shape, runtime)) return shape;
  shape.runtime = &runtime;
  shape.generation = SceneObject::Generation();
  shape.canvases.clear();
  shape.entries.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : runtime.FindObjectsOfType<Canvas>()) {
    shape.canvases.push_back({c, c->IsActiveAndEnabled(), c->sortOrder});
    if (c->IsActiveAndEnabled() && !UnderAnotherCanvas(c->Object())) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* c : roots) Walk(c->Object(), c, shape.entries);
  return shape;
}

}  // namespace

std::vector<UiOrder::Node> UiOrder::Collect(const Runtime& runtime) {
  const std::vector<Entry>& entries = ShapeOf(runtime).entries;
  std::vector<Node> out;
  out.reserve(entries.size());
  // The alpha above each open tree, innermost last; a root canvas starts at 1.
  struct Open {
    std::uint32_t end;
    float alpha;
  };
  std::vector<Open> open;
  for (std::uint32_t i = 0; i < entries.size();) {
    while (!open.empty() && i >= open.back().end) open.pop_back();
    const Entry& e = entries[i];
    float alpha = open.empty() ? 1.0f : open.back().alpha;
    if (e.group && e.group->IsActiveAndEnabled()) alpha *= std::clamp(e.group->alpha, 0.0f, 1.0f);
    if (alpha <= 0) {
      i = e.end;
      continue;
    }
    if (e.rect) out.push_back({e.object, e.rect, e.canvas, alpha});
    open.push_back({e.end, alpha});
    ++i;
  }
  return out;
}

}  // namespace rt

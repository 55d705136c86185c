#pragma once
#include <vector>

namespace rt {

class Canvas;
class RectTransform;
class Runtime;
class SceneObject;

// The user interface's objects in drawing order: canvases by sortOrder (then creation), and inside a
// canvas its tree depth first, parents before children, siblings in order; later ones lie on top.
// Inactive objects and their children are left out, which is how the UI shows and hides things; so
// is a tree faded to nothing by a CanvasGroup.
class UiOrder {
 public:
  struct Node {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    float alpha = 1;  // the product of the CanvasGroup alphas over the object, its own included
  };
  static std::vector<Node> Collect(const Runtime& runtime);
};

}  // namespace rt

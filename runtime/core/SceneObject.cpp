/*
 * Answers questions about an object's place in the tree by walking the parent links its Transform
 * holds; the object itself stores no parent or child pointer. Setters change state first, then
 * advance the static counters that tell caches to look again, and changes of activity are passed
 * to Runtime::RefreshTree for the subtree.
 */
#include "runtime/core/SceneObject.h"

#include "runtime/core/Runtime.h"

namespace rt {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* p = Parent(); p; p = p->Parent()) path = p->name_ + "/" + path;
  return path;
}

bool SceneObject::ActiveInHierarchy() const {
  // One inactive or destroyed ancestor is enough to make the whole branch below it inactive.
  for (const SceneObject* o = this; o; o = o->Parent())
    if (!o->activeSelf_ || o->destroyed_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Both the flag and the generation change before the refresh, so code run by it already sees the
  // new state.
  NextGeneration();
  runtime_.RefreshTree(*this);
}

void SceneObject::SetLayer(int layer) {
  layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
  if (layer == layer_) return;
  layer_ = layer;
  ++layerChanges_;
}

SceneObject* SceneObject::Parent() const {
  return transform_.Parent() ? &transform_.Parent()->Object() : nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  bool wasActive = ActiveInHierarchy();
  transform_.SetParent(parent ? &parent->transform_ : nullptr, keepWorld);
  // Active state can flip just by moving under an inactive parent. If the transform refuses the
  // move, both answers agree and nothing is refreshed.
  if (wasActive != ActiveInHierarchy()) runtime_.RefreshTree(*this);
}

std::vector<SceneObject*> SceneObject::Children() const {
  std::vector<SceneObject*> out;
  out.reserve(transform_.Children().size());
  for (auto* t : transform_.Children()) out.push_back(&t->Object());
  return out;
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
  const SceneObject* cur = this;
  std::size_t start = 0;
  // For "Shop/Close" the first pass takes "Shop" and sets start to 5, the second takes "Close" and
  // stops. Inactive children match too, and the first sibling with the name is followed without
  // trying later ones. An empty path looks for a child with an empty name.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const SceneObject* next = nullptr;
    for (auto* t : cur->transform_.Children())
      if (!t->Object().destroyed_ && t->Object().name_ == part) {
        next = &t->Object();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<SceneObject*>(cur);
}

bool SceneObject::SurvivesLoads() const {
  const SceneObject* root = this;
  while (root->Parent()) root = root->Parent();
  return root->survives_;
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> c) {
  // The pointer must not be null. Owner and type slot are filled in before the component joins the
  // list that searches walk.
  Component& attached = *c;
  attached.owner_ = this;
  attached.typeSlot_ = ComponentTypeSlot(typeid(attached));
  components_.push_back(std::move(c));
  NextGeneration();
  return *components_.back();
}

}  // namespace rt

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

namespace rt {

class Runtime;

// An entity of the loaded scene: name, active flag, physics layer, transform and ordered components.
class SceneObject {
 public:
  SceneObject(Runtime& runtime, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Runtime& Owner() const { return runtime_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Names from the root down, joined by '/'.
  std::string Path() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  // Activates or deactivates the object with its children: components are enabled or disabled
  // accordingly, and deactivation ends the routines of every component that goes inactive.
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer);
  // Moves whenever an object's layer changes.
  static std::uint64_t LayerChanges() { return layerChanges_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  SceneObject* Parent() const;
  void SetParent(SceneObject* parent, bool keepWorld = true);
  std::vector<SceneObject*> Children() const;
  // A descendant by relative path ("Canvas/Shop/Close"); nullptr if there is none.
  SceneObject* FindChild(const std::string& path) const;

  // Kept when another scene loads (set on the root of its tree).
  bool SurvivesLoads() const;
  void SetSurvivesLoads(bool survive) { survives_ = survive; }

  // Destroyed at the end of this frame (or after `delay` seconds of game time).
  bool DestroyQueued() const { return destroyQueued_; }

  template <class T, class... A>
  T& AddComponent(A&&... args);
  // Attaches without any lifecycle call; the caller runs Runtime::Awaken later (data loading).
  Component& AttachComponent(std::unique_ptr<Component> c);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform_.Children())
      if (auto* t = child->Object().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->Parent())
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  Ref<SceneObject> Self() { return Ref<SceneObject>(this, life_); }
  const Life& GetLife() const { return life_; }

  // Moves whenever a search of the objects by component type could answer differently: an object is
  // made, destroyed, activated, deactivated or re-parented, or a component attached or destroyed.
  static std::uint64_t Generation() { return generation_; }
  static void NextGeneration() { ++generation_; }

 private:
  friend class Runtime;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* child : transform_.Children()) child->Object().CollectInChildren<T>(out, includeInactive);
  }

  Runtime& runtime_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Life life_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool survives_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  static inline std::uint64_t generation_ = 1;
  static inline std::uint64_t layerChanges_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
Ref<T> Component::GetComponentRef() const {
  return RefTo(owner_->GetComponent<T>());
}

}  // namespace rt

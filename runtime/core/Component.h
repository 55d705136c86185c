#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Types.h"

namespace rt {

class Collider;
class Runtime;
class SceneObject;
class Transform;

// Behaviour attached to a scene object. The runtime calls the moments below; see Runtime for the order
// within a frame.
class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *owner_; }
  Transform& GetTransform() const;
  Vec3 Position() const;
  void SetPosition(Vec3 p);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and created: the state in which it gets updates.
  bool IsActiveAndEnabled() const { return live_; }
  bool Started() const { return started_; }

  template <class T>
  T* GetComponent() const;
  // A handle to the same component GetComponent finds, empty when there is none.
  template <class T>
  Ref<T> GetComponentRef() const;

  // Runs the routine at once up to its first wait. A routine of a component whose object is inactive
  // is not started.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
  void StopAllRoutines();

  Ref<Component> Self() { return Ref<Component>(this, life_); }
  template <class T>
  Ref<T> SelfAs() {
    return Ref<T>(static_cast<T*>(this), life_);
  }
  const Life& GetLife() const { return life_; }

  // The registered type name (for data, reports and errors).
  std::string TypeName() const;

  // Components with a lower order are created first when a scene or template comes up together
  // (the settings registry must be filled before anything asks it).
  virtual int CreationOrder() const { return 0; }

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  // Called by the content loader after the fields were set from data (an "on edit" step: derive what
  // the data implies, before OnCreate).
  virtual void OnEdit() {}
  // The editor moment "debug shapes are drawn": draws this component's design aids with Debug (one-frame
  // lines). Play never calls it; the debug overlay does, every frame it is shown.
  virtual void OnDrawDebugShapes() {}
  // Called by the content loader and checker after the fields were set from data and references
  // resolved: false, with `error` filled, refuses the scene or template (a registry listing one
  // asset type twice).
  virtual bool Validate(std::string& /*error*/) const { return true; }
  // Called by the physics system for trigger volumes on this component's object.
  void DeliverTriggerEnter(Collider& other) { OnTriggerEnter(other); }
  void DeliverTriggerExit(Collider& other) { OnTriggerExit(other); }

 private:
  friend class Runtime;
  friend class SceneObject;
  template <class T>
  friend T* ComponentCast(Component* c);

  // Every frame (see Runtime). The base versions do nothing but tell the runtime that the concrete type
  // has none of its own, and it stops calling that moment for the type: most components never update.
  // They are private so that no override can call them and be taken for a type without one.
  virtual void OnUpdate();
  virtual void OnLateUpdate();

  SceneObject* owner_ = nullptr;
  std::uint32_t typeSlot_ = 0;  // the concrete type's slot, set when attached (see ComponentCast)
  Life life_;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  std::vector<std::weak_ptr<RoutineState>> routines_;
};

// A handle to a component a lookup found (GetComponentInChildren and the like), empty for nullptr.
template <class T>
Ref<T> RefTo(T* component) {
  return component ? component->template SelfAs<T>() : Ref<T>();
}

// A small number for each concrete component type, from 1 up, in order of first use.
std::uint32_t ComponentTypeSlot(const std::type_info& type);

// The per-frame moments a concrete type (by slot) was found not to have: its components reached the
// base version of that moment.
enum FrameMoment : std::uint8_t { kUpdateMoment = 1, kLateUpdateMoment = 2 };
bool TypeLacksMoment(std::uint32_t slot, FrameMoment moment);

namespace detail {
enum : std::uint8_t { kCastUnknown, kCastNo, kCastStatic, kCastDynamic };
template <class T>
constexpr bool kStaticCastFromComponent = requires(Component* p) {
  static_cast<T*>(p);
};
// By type slot, what dynamic_cast<T*> does to a component of that concrete type (slot 0, a component
// not attached yet, stays unknown).
template <class T>
inline std::vector<std::uint8_t> castAnswers;

template <class T>
[[gnu::noinline]] T* ComponentCastSlow(Component* c, std::uint32_t slot) {
  T* cast = dynamic_cast<T*>(c);
  if (slot == 0) return cast;
  auto& answers = castAnswers<T>;
  if (slot >= answers.size()) answers.resize(slot + 1, kCastUnknown);
  std::uint8_t& answer = answers[slot];
  if (answer != kCastUnknown) return cast;
  answer = kCastDynamic;
  if (!cast) {
    answer = kCastNo;
  } else if constexpr (kStaticCastFromComponent<T>) {
    // A plain base-to-derived step is a fixed offset for the type, so the same for every instance.
    if (static_cast<T*>(c) == cast) answer = kCastStatic;
  }
  return cast;
}
}  // namespace detail

// dynamic_cast<T*>(c) for a component. Looking components up by type asks this over and over, and a
// failed dynamic_cast walks the whole class hierarchy comparing type names; the answer depends only on
// the concrete type, so it is worked out once per concrete type and T.
template <class T>
T* ComponentCast(Component* c) {
  std::uint32_t slot = c->typeSlot_;
  const auto& answers = detail::castAnswers<T>;
  std::uint8_t answer = slot < answers.size() ? answers[slot] : std::uint8_t{detail::kCastUnknown};
  if (answer == detail::kCastNo) return nullptr;
  if constexpr (detail::kStaticCastFromComponent<T>)
    if (answer == detail::kCastStatic) return static_cast<T*>(c);
  return detail::ComponentCastSlow<T>(c, slot);
}

}  // namespace rt

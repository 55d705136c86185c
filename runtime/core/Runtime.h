#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Event.h"
#include "runtime/core/SceneObject.h"

namespace rt {

// A backend that takes part in every frame (input, physics, rendering, audio). The runtime calls the
// hooks in the frame order below; a headless twin implements the same hooks without a device.
class System {
 public:
  virtual ~System() = default;
  virtual void DeliverInput() {}  // 1. input events to the user interface
  virtual void PhysicsStep() {}   // 3. only while game time advances
  virtual void Render() {}        // 7. skipped headless
  virtual void EndFrame() {}      // after destruction and scene loads
};

// The object model and the frame loop. One frame, in this order:
//   1. input events are delivered (System::DeliverInput);
//   2. OnStart for components due to start (created before this frame, enabled, on active objects);
//   3. physics step, only when game time advances (System::PhysicsStep): moved colliders are synced
//      and trigger contacts reported, so a first-frame subscriber hears about a contact that exists
//      from the start;
//   4. OnUpdate of every started, enabled component, in creation order;
//   5. routines are resumed (those waiting a frame and those whose wait is over);
//   6. OnLateUpdate;
//   7. rendering (System::Render);
//   8. objects and components marked for destruction are destroyed (OnDisable, OnDestroy), then a
//      requested scene load runs.
// The runtime constructed last is the current one (Runtime::Current), which the static facades
// (Time, Scenes) and game code use.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // --- objects ---
  // A new, active, empty object (under `parent` if given, keeping local pose at the origin).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Runs OnCreate and then OnEnable for every component of the tree not yet created, lower
  // CreationOrder first, otherwise depth first in attachment order.
  void Awaken(SceneObject& root);
  void Awaken(const std::vector<SceneObject*>& roots);
  void Destroy(SceneObject& object, float delay = 0);
  void Destroy(Component& component);
  SceneObject* Find(const std::string& path) const;
  // Live objects in creation order (including those queued for destruction this frame).
  std::vector<SceneObject*> Objects() const;
  std::vector<SceneObject*> Roots() const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // The editor moment "debug shapes are drawn", for every enabled component on an active object.
  void DrawDebugShapes();

  // --- frames and time ---
  // One frame with `realDelta` seconds of real time (headless runs pass Time::kHeadlessStep).
  void Frame(float realDelta = 1.0f / 60.0f);
  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDelta_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  double GameTime() const { return gameTime_; }
  double RealTime() const { return realTime_; }
  double LevelLoadTime() const { return levelLoadTime_; }
  std::uint64_t FrameCount() const { return frame_; }

  void AddSystem(System* system);
  void RemoveSystem(System* system);

  // --- scenes ---
  // A scene built by code (tests, tools). Data scenes come from the scene loader.
  void RegisterScene(const std::string& name, std::function<void(Runtime&)> build);
  // Prepares a data scene: on success returns what builds it; on failure returns nothing and fills
  // `error`, and the current scene stays.
  using ScenePreparer =
      std::function<std::function<void(Runtime&)>(const std::string& name, std::string& error)>;
  void SetScenePreparer(ScenePreparer preparer) { preparer_ = std::move(preparer); }
  bool SceneExists(const std::string& name) const;
  // Loads a scene at the end of the frame: every object that does not survive loads is destroyed, the
  // active-scene-changed notification runs, then the new scene's objects are created.
  void LoadScene(const std::string& name);
  // Loads at once, outside a frame (start-up). Returns false with `error` filled on failure.
  bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
  const std::string& ActiveSceneName() const { return activeScene_; }
  // The last scene load that failed, for reports ("" when none).
  const std::string& LastSceneError() const { return lastSceneError_; }

  // Routines and lifecycle, for Component.
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void KillRoutines(Component& owner);
  void RefreshLive(Component& c);
  std::size_t RoutineCount() const { return routines_.size(); }
  // While Awaken creates components, how many it creates together (0 otherwise): a scene or a large
  // template coming up at once, which a system may set up in bulk.
  std::size_t AwakeningCount() const { return awakening_; }

 private:
  friend class SceneObject;
  void RunStarts();
  void RunUpdates(bool late);
  void ResumeRoutines();
  void EndOfFrame();
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& c);
  void RefreshTree(SceneObject& object);
  void PerformLoad(const std::string& name, std::function<void(Runtime&)> build);
  void Resume(const std::shared_ptr<RoutineState>& s);
  void Compact();

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // creation order
  // The components whose type has its own OnUpdate / OnLateUpdate (or is not known yet not to), in
  // creation order; nullptr where one turned out to have none.
  std::vector<Component*> updaters_, lateUpdaters_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> startScratch_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  struct Delayed {
    Ref<SceneObject> object;
    double due;
  };
  std::vector<Delayed> delayed_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<System*> systems_;
  std::map<std::string, std::function<void(Runtime&)>> codeScenes_;
  ScenePreparer preparer_;
  std::string pendingScene_;
  bool loadPending_ = false;
  std::string activeScene_;
  std::string lastSceneError_;

  float deltaTime_ = 0;
  float unscaledDelta_ = 0;
  float timeScale_ = 1;
  double gameTime_ = 0;
  double realTime_ = 0;
  double levelLoadTime_ = 0;
  std::uint64_t frame_ = 0;
  bool compactNeeded_ = false;
  std::size_t awakening_ = 0;
  Runtime* previous_ = nullptr;
};

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
  auto owned = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *owned;
  AttachComponent(std::move(owned));
  runtime_.Awaken(*this);
  return ref;
}

namespace detail {
// The last answer of FindObjectsOfType<T>, one for each activity filter: the bot and other per-frame
// callers ask the same question many times between changes to the objects.
template <class T>
struct FoundOfType {
  const Runtime* runtime = nullptr;
  std::uint64_t generation = 0;
  std::vector<T*> found;
};
template <class T>
inline FoundOfType<T> foundOfType[2];
}  // namespace detail

// Both look at an object's activity (a walk up its parents) only once it holds a T: most hold none.
template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
  for (auto& o : objects_)
    if (!o->destroyed_)
      if (auto* t = o->GetComponent<T>(); t && (includeInactive || o->ActiveInHierarchy())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
  auto& memo = detail::foundOfType<T>[includeInactive ? 1 : 0];
  if (memo.runtime == this && memo.generation == SceneObject::Generation()) return memo.found;
  std::vector<T*> out;
  for (auto& o : objects_) {
    if (o->destroyed_) continue;
    bool checked = includeInactive;
    for (auto& c : o->components_) {
      if (c->destroyed_) continue;
      T* t = ComponentCast<T>(c.get());
      if (!t) continue;
      if (!checked && !o->ActiveInHierarchy()) break;
      checked = true;
      out.push_back(t);
    }
  }
  memo.runtime = this;
  memo.generation = SceneObject::Generation();
  memo.found = out;
  return out;
}

// The active scene, reached statically (scene-scoped values subscribe to the change notification).
class Scenes {
 public:
  // Raised after the old scene's objects are gone and before the new scene's objects exist, with the
  // previous and the new scene name. Global: it outlives every runtime.
  static Event<const std::string&, const std::string&>& ActiveSceneChanged();
  static void Load(const std::string& name) { Runtime::Current().LoadScene(name); }
  static const std::string& ActiveName() { return Runtime::Current().ActiveSceneName(); }
};

}  // namespace rt

/*
 * Drives the objects, components, routines and scenes of one runtime, frame by frame. CreateObject
 * and Awaken bring components in; RunStarts, RunUpdates and ResumeRoutines then work from lists of
 * pointers and handles. Destroying takes two steps: DestroyNow and DestroyComponentNow run the
 * hooks and end the handles, while the memory stays until Compact clears the lists and frees it. A
 * scene load tears down, compacts and then builds. SceneObject::NextGeneration must follow changes
 * to the objects, because it expires the remembered answers of FindObjectsOfType.
 */
#include "runtime/core/Runtime.h"

#include <algorithm>
#include <functional>

#include "runtime/core/Debug.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"

namespace rt {

void KillRoutine(RoutineState& s);

namespace {
// Runtimes nest like a stack: the constructor saves the former one and the destructor puts it
// back, so they must be destroyed in reverse order of construction.
Runtime* current = nullptr;
}

Event<const std::string&, const std::string&>& Scenes::ActiveSceneChanged() {
  static Event<const std::string&, const std::string&> event;
  return event;
}

Runtime::Runtime() : previous_(current) {
  current = this;
}

Runtime::~Runtime() {
  // Components leave whatever outlives the runtime (settings assets, static records) as they would at
  // a scene load.
  for (auto* root : Roots()) DestroyNow(*root);
  for (auto& s : routines_) KillRoutine(*s);
  Compact();
  // FindObjectsOfType remembers answers by runtime address and generation; a later runtime at the
  // same address must not match them.
  SceneObject::NextGeneration();
  current = previous_;
}

Runtime& Runtime::Current() {
  return *current;
}
bool Runtime::HasCurrent() {
  return current != nullptr;
}

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject::NextGeneration();
  SceneObject& o = *objects_.back();
  if (parent) o.GetTransform().SetParent(&parent->GetTransform(), false);
  return o;
}

void Runtime::Awaken(SceneObject& root) {
  Awaken(std::vector<SceneObject*>{&root});
}

void Runtime::Awaken(const std::vector<SceneObject*>& roots) {
  std::vector<Component*> fresh;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    for (auto& c : o.components_)
      if (!c->created_ && !c->destroyed_) fresh.push_back(c.get());
    for (auto* child : o.GetTransform().Children()) collect(child->Object());
  };
  for (auto* r : roots) collect(*r);
  // Stability keeps the depth-first order among equals: with orders 0, -5, 0 the second component
  // comes first, then the first and the third.
  std::stable_sort(fresh.begin(), fresh.end(),
                   [](Component* a, Component* b) { return a->CreationOrder() < b->CreationOrder(); });
  std::size_t outer = awakening_;
  awakening_ = fresh.size();
  for (Component* c : fresh) {
    if (c->destroyed_ || c->created_) continue;
    // Set before OnCreate, or a nested Awaken on the same object, as AddComponent makes, would
    // create this component again.
    c->created_ = true;
    components_.push_back(c);
    if (!TypeLacksMoment(c->typeSlot_, kUpdateMoment)) updaters_.push_back(c);
    if (!TypeLacksMoment(c->typeSlot_, kLateUpdateMoment)) lateUpdaters_.push_back(c);
    pendingStart_.push_back(c->Self());
    c->OnCreate();
    RefreshLive(*c);
  }
  awakening_ = outer;
}

void Runtime::RefreshLive(Component& c) {
  bool want = c.created_ && !c.destroyed_ && c.enabled_ && c.owner_->ActiveInHierarchy();
  if (want == c.live_) return;
  // Changed before the hook runs, so a refresh from inside it sees the new state and does not call
  // the hook twice.
  c.live_ = want;
  if (want)
    c.OnEnable();
  else
    c.OnDisable();
}

void Runtime::RefreshTree(SceneObject& object) {
  bool active = object.ActiveInHierarchy();
  // Components may change the list while being notified; walk by index.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    RefreshLive(c);
    // An inactive object ends the routines; a component that is merely disabled on an active
    // object keeps them here.
    if (!active) KillRoutines(c);
  }
  for (auto* child : object.Children()) RefreshTree(*child);
}

void Runtime::Destroy(SceneObject& object, float delay) {
  if (object.destroyed_) return;
  if (delay > 0) {
    // The delay counts in game time: 2 seconds asked for at time 3 fall due at the end of the
    // first frame at or past 5, and frozen time holds them back.
    delayed_.push_back({object.Self(), gameTime_ + delay});
    return;
  }
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyQueue_.push_back(object.Self());
}

void Runtime::Destroy(Component& component) {
  if (component.destroyed_ || component.destroyQueued_) return;
  component.destroyQueued_ = true;
  componentDestroyQueue_.push_back(component.Self());
}

SceneObject* Runtime::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  // The first root with the matching name decides: for "A/B" FindChild gets "B", and a second root
  // named A is not tried when that fails.
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->Parent() && o->name_ == head)
      return slash == std::string::npos ? o.get() : o->FindChild(path.substr(slash + 1));
  return nullptr;
}

std::vector<SceneObject*> Runtime::Objects() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->destroyed_) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> Runtime::Roots() const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->Parent()) out.push_back(o.get());
  return out;
}

void Runtime::AddSystem(System* system) {
  // The pointer is not owned, so a system must be removed before it is destroyed. Systems are
  // called in the order they were added.
  systems_.push_back(system);
}
void Runtime::RemoveSystem(System* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Runtime::DrawDebugShapes() {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->live_ && !c->destroyed_) c->OnDrawDebugShapes();
}

// --- frame ---

void Runtime::Frame(float realDelta) {
  ++frame_;
  // A long hitch moves game time by at most kMaxDeltaTime times the scale, whereas realTime_ below
  // takes it whole; a negative delta counts as 0.
  unscaledDelta_ = std::min(std::max(realDelta, 0.0f), Time::kMaxDeltaTime);
  deltaTime_ = unscaledDelta_ * timeScale_;
  gameTime_ += deltaTime_;
  realTime_ += std::max(realDelta, 0.0f);

  // Systems are walked over a copy here and below, since a hook may add or remove one.
  for (auto* s : std::vector<System*>(systems_)) s->DeliverInput();
  // First-frame steps come before the physics step, so that a component subscribing to trigger
  // contacts at its first frame hears about a contact that exists from the start.
  RunStarts();
  if (deltaTime_ > 0)
    for (auto* s : std::vector<System*>(systems_)) s->PhysicsStep();
  RunUpdates(false);
  ResumeRoutines();
  RunUpdates(true);
  for (auto* s : std::vector<System*>(systems_)) s->Render();
  EndOfFrame();
}

void Runtime::RunStarts() {
  // Those still waiting (on inactive objects, say) move back into the list: copying handles would
  // touch their shared counts every frame.
  std::vector<Ref<Component>>& due = startScratch_;
  due.clear();
  // The swap leaves pendingStart_ empty, so a component created by an OnStart is queued there and
  // starts next frame at the earliest.
  due.swap(pendingStart_);
  for (auto& ref : due) {
    Component* c = ref.Get();
    if (!c || c->destroyed_ || c->started_) continue;
    if (!c->live_) {
      pendingStart_.push_back(std::move(ref));
      continue;
    }
    c->started_ = true;
    c->OnStart();
  }
  due.clear();
}

void Runtime::RunUpdates(bool late) {
  // Components created meanwhile join the list behind `n`; they have not started anyway.
  std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
  const FrameMoment moment = late ? kLateUpdateMoment : kUpdateMoment;
  bool dropped = false;
  std::size_t n = list.size();
  for (std::size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || c->destroyed_ || !c->live_ || !c->started_) continue;
    if (late)
      c->OnLateUpdate();
    else
      c->OnUpdate();
    // The answer can change during the call. The slot is only cleared here, since erasing would
    // shift the entries still to be visited.
    if (TypeLacksMoment(c->typeSlot_, moment)) {
      list[i] = nullptr;
      dropped = true;
    }
  }
  if (dropped) std::erase(list, nullptr);
}

// --- routines ---

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
  // On refusal the Routine parameter still owns the coroutine and destroys it unrun; after
  // Release() the record is responsible for it.
  if (owner.destroyed_ || !owner.owner_->ActiveInHierarchy()) {
    log::Warn("routine of {} on inactive object '{}' not started", owner.TypeName(), owner.owner_->Path());
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->root = routine.Release();
  if (!s->root) return {};
  s->root.promise().state = s.get();
  s->leaf = s->root;
  s->owner = &owner;
  routines_.push_back(s);
  owner.routines_.push_back(s);
  Resume(s);
  return RoutineHandle(s);
}

void Runtime::Resume(const std::shared_ptr<RoutineState>& s) {
  // While this is set, KillRoutine only marks the record, because a coroutine must not be
  // destroyed while it executes; the check after resume() then destroys it.
  s->running = true;
  s->wait = WaitKind::None;
  s->leaf.resume();
  s->running = false;
  if (s->killed || (s->root && s->root.done())) {
    s->killed = false;
    s->finished = true;
    s->root.destroy();
    s->root = {};
  }
}

void Runtime::KillRoutines(Component& owner) {
  auto list = std::move(owner.routines_);
  owner.routines_.clear();
  for (auto& w : list)
    if (auto s = w.lock()) KillRoutine(*s);
}

void Runtime::ResumeRoutines() {
  // The routines of the frame's start: those started meanwhile join the list behind `n`, and none
  // leaves it before the end of the loop.
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineState* s = routines_[i].get();
    // A routine that awaits NextFrame during OnUpdate of frame 10 has waitFrame 10, so it is
    // passed over later in frame 10 and resumed in frame 11.
    if (s->finished || s->killed || frame_ <= s->waitFrame) continue;
    bool ready = false;
    switch (s->wait) {
      case WaitKind::Frame:
        ready = true;
        break;
      case WaitKind::GameSeconds:
        // The margin absorbs rounding in the summed frame times: at 0.9999999999 a wait until 1 is
        // over.
        ready = gameTime_ + 1e-9 >= s->until;
        break;
      case WaitKind::RealSeconds:
        ready = realTime_ + 1e-9 >= s->until;
        break;
      case WaitKind::None:
        break;
    }
    // The copy keeps the record and the reference valid when the routine starts another and
    // routines_ reallocates.
    if (ready) Resume(std::shared_ptr<RoutineState>(routines_[i]));
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->finished; }),
                  routines_.end());
}

// --- destruction and scenes ---

void Runtime::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  c.destroyed_ = true;
  SceneObject::NextGeneration();
  KillRoutines(c);
  if (c.created_) c.OnDestroy();
  // Handles end only after OnDestroy, so they still reach the component inside its last hooks.
  c.life_.End();
  compactNeeded_ = true;
}

void Runtime::DestroyNow(SceneObject& object) {
  if (object.destroyed_) return;
  std::vector<SceneObject*> tree;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    tree.push_back(&o);
    for (auto* child : o.Children()) collect(*child);
  };
  collect(object);
  // The whole tree is disabled before the first OnDestroy in it runs.
  for (auto* o : tree)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.live_) {
        c.live_ = false;
        c.OnDisable();
      }
    }
  for (auto* o : tree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) DestroyComponentNow(*o->components_[i]);
    o->destroyed_ = true;
    o->life_.End();
  }
  SceneObject::NextGeneration();
  // Detaches the object from a surviving parent, which would otherwise keep a child that Compact
  // frees.
  object.GetTransform().SetParent(nullptr, false);
  compactNeeded_ = true;
}

void Runtime::EndOfFrame() {
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (!it->object) {
      it = delayed_.erase(it);
    } else if (gameTime_ + 1e-9 >= it->due) {
      // Called without a delay, so it fills destroyQueue_, drained below in the same frame, and
      // leaves delayed_ and the iterator alone.
      Destroy(*it->object);
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDisable and OnDestroy may mark more for destruction, so passes repeat until one leaves both
  // queues empty.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : comps)
      if (auto* c = ref.Get()) DestroyComponentNow(*c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objs)
      if (auto* o = ref.Get()) DestroyNow(*o);
  }
  if (loadPending_) {
    // Cleared first, so a LoadScene made while the new scene is built stays pending for the end of
    // the next frame.
    loadPending_ = false;
    std::string error;
    LoadSceneNow(pendingScene_, &error);
  }
  Compact();
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->finished; }),
                  routines_.end());
  Debug::Prune(gameTime_);
  for (auto* s : std::vector<System*>(systems_)) s->EndFrame();
}

void Runtime::Compact() {
  if (!compactNeeded_) return;
  compactNeeded_ = false;
  SceneObject::NextGeneration();
  auto destroyed = [](Component* c) { return c->destroyed_; };
  std::erase_if(components_, destroyed);
  std::erase_if(updaters_, destroyed);
  std::erase_if(lateUpdaters_, destroyed);
  // Holds the dead components until the function returns, so their destructors run once the lists
  // no longer mention them.
  std::vector<std::unique_ptr<Component>> graveyard;
  for (auto& o : objects_) {
    auto& cs = o->components_;
    for (auto& c : cs)
      if (c->destroyed_) graveyard.push_back(std::move(c));
    cs.erase(std::remove(cs.begin(), cs.end(), nullptr), cs.end());
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
                 objects_.end());
}

void Runtime::RegisterScene(const std::string& name, std::function<void(Runtime&)> build) {
  codeScenes_[name] = std::move(build);
}

bool Runtime::SceneExists(const std::string& name) const {
  if (codeScenes_.count(name)) return true;
  if (!preparer_) return false;
  std::string error;
  return static_cast<bool>(preparer_(name, error));
}

void Runtime::LoadScene(const std::string& name) {
  pendingScene_ = name;
  loadPending_ = true;
}

bool Runtime::LoadSceneNow(const std::string& name, std::string* error) {
  std::function<void(Runtime&)> build;
  std::string err;
  if (auto it = codeScenes_.find(name); it != codeScenes_.end()) {
    // Copied, so the function survives a RegisterScene of the same name made while it runs.
    build = it->second;
  } else if (preparer_) {
    build = preparer_(name, err);
  } else {
    err = "no scene named '" + name + "'";
  }
  // Nothing has been destroyed yet, so a failed load leaves the current scene as it was.
  if (!build) {
    if (err.empty()) err = "no scene named '" + name + "'";
    lastSceneError_ = err;
    log::Error("{}", err);
    if (error) *error = err;
    return false;
  }
  PerformLoad(name, std::move(build));
  return true;
}

void Runtime::PerformLoad(const std::string& name, std::function<void(Runtime&)> build) {
  // Only roots are asked whether they survive: children share the fate of their root.
  for (auto* root : Roots())
    if (!root->SurvivesLoads()) DestroyNow(*root);
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](auto& d) { return !d.object; }),
                 delayed_.end());
  Compact();
  std::string previous = activeScene_;
  // Set before the notification, so listeners asking for the active scene get the new name.
  activeScene_ = name;
  levelLoadTime_ = gameTime_;
  Scenes::ActiveSceneChanged().Invoke(previous, name);
  build(*this);
}

}  // namespace rt

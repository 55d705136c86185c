#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/FileContext.h"
#include "runtime/content/SceneRules.h"
#include "runtime/core/Runtime.h"

namespace rt {

class Template;

// Builds object trees from data (scene files and templates, see Template.h) into a runtime, without
// any lifecycle call: the caller runs Finish and then Runtime::Awaken. In Check mode it builds into a
// scratch runtime only to find every error; in Build mode it makes the real objects.
//
// Object references resolve inside the file that wrote them: a template's paths start below its root,
// a scene's paths start with a root object's name, and "." / "./X" / "../X" are relative to the
// object holding the field. References resolve once the whole file's tree exists, so a path may name
// an object that comes later in the file.
class ObjectBuilder : public FileContext {
 public:
  enum class Mode { Check, Build };
  // How deeply objects may stand inside each other, counting children and template instances (an
  // instance is one more file to follow). Shipped levels go 12 deep; building recurses once a level.
  static constexpr int kMaxObjectDepth = 64;
  ObjectBuilder(Runtime& runtime, Mode mode, ErrorList& errors);

  // A scene file's objects: the "include"d templates, then "objects", then the cells of the "map"
  // (rows from the top, cells from the left). Returns the root objects in that order.
  std::vector<SceneObject*> BuildScene(const Json& scene, const std::string& file);
  // A template's tree under `parent` (nullptr: a root object).
  SceneObject& BuildTemplate(const Template& t, SceneObject* parent);
  // After the builds: Check mode runs every new component's Validate, Build mode its OnEdit.
  void Finish();
  // Check mode: the root objects of the last BuildScene and where its file places each of them.
  const std::vector<PlacedRoot>& Placed() const { return placed_; }

  void Defer(std::function<void(LoadContext&)> fixup) override;
  SceneObject* ResolveObject(const std::string& path) override;
  std::function<void(const Json& eventArgs)> ResolveCall(const Json& listener) override;

 private:
  struct Deferred {
    std::function<void(LoadContext&)> fixup;
    std::vector<std::string> path;
    SceneObject* object;
  };
  struct Scope {
    std::string file;
    bool scene = false;
    std::vector<SceneObject*> roots;  // a scene's root objects
    SceneObject* root = nullptr;      // a template's root
    std::vector<Deferred> deferred;
  };
  struct Made {
    Component* component;
    std::string where;  // Check mode: where its data stands, for its own errors
  };

  SceneObject* BuildTree(const Template& t, SceneObject* parent);
  SceneObject* BuildInstance(const std::string& path, SceneObject* parent);
  SceneObject* BuildEntry(const Json& spec, SceneObject* parent, const std::string& defaultName,
                          const Vec3* cellCentre);
  bool ApplyObjectKey(SceneObject& o, const std::string& key, const Json& value);
  void BuildComponents(SceneObject& o, const Json& list);
  void BuildComponent(SceneObject& o, const Json& spec);
  void ReadComponentFields(Component& c, const Json& fields);
  void ApplyOverrides(SceneObject& root, const Json& overrides, const std::string& templatePath);
  void BuildMap(const Json& scene, std::vector<SceneObject*>& roots);
  void NotePlaced(SceneObject* root, std::shared_ptr<const std::vector<PlacedRoot::Cell>> cells = nullptr);
  void ResolveDeferred(Scope& scope);

  Runtime& runtime_;
  Mode mode_;
  std::deque<Scope> scopes_;                // a deque: builders hold references to outer scopes
  std::vector<std::string> instanceChain_;  // templates being placed, outermost first
  SceneObject* current_ = nullptr;          // the object whose data is being read
  int depth_ = 0;                           // entries being built inside each other
  std::vector<Made> made_;
  std::vector<PlacedRoot> placed_;
};

// Every error of a template's tree, found by building it into a scratch runtime.
std::vector<std::string> CheckTemplate(const Template& t);

}  // namespace rt

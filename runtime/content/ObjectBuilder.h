#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
  // A character of the map's legend: what each of its cells holds.
  struct MapKey {
    std::string name;
    std::vector<std::pair<std::string, const Json*>> entries;  // path segment, entry
    bool placed = false;
  };
  void BuildMap(const Json& scene, std::vector<SceneObject*>& roots);
  // The rows as strings; false (after the errors) when one is not a string.
  bool ReadMapRows(const Json& map, std::vector<std::string>& rows);
  std::map<char, MapKey> ReadLegend(const Json& legend);
  // The objects of one cell whose centre is `centre`.
  void PlaceCell(const MapKey& key, Vec3 centre, const std::shared_ptr<std::vector<PlacedRoot::Cell>>& cells,
                 std::vector<SceneObject*>& roots);
  void NotePlaced(SceneObject* root, std::shared_ptr<const std::vector<PlacedRoot::Cell>> cells = nullptr);
  void ResolveDeferred(Scope& scope);
  // A listener as written: its target object, the call's name and the arguments it fixes.
  struct Listener {
    SceneObject* object = nullptr;
    std::string name;
    std::string shown;  // the target as the error lines name it
    std::optional<Json> fixed;
  };
  bool ReadListener(const Json& listener, Listener& out);
  // The operation a listener calls, on one of its object's components or (component nullptr) on the
  // object itself; op nullptr after the error line when there is none.
  struct CallTarget {
    const OperationInfo* op = nullptr;
    Component* component = nullptr;
  };
  CallTarget FindOperation(const Listener& l);

  Runtime& runtime_;
  Mode mode_;
  std::deque<Scope> scopes_;                // a deque: builders hold references to outer scopes
  std::vector<std::string> instanceChain_;  // templates being placed, outermost first
  SceneObject* current_ = nullptr;          // the object whose data is being read
  int depth_ = 0;                           // entries being built inside each other
  std::vector<Made> made_;
  std::vector<PlacedRoot> placed_;
};

// The operations of every object, SetActive (true or false) and Destroy, registered as the type
// "SceneObject" on the first call, so that listeners find them as they find a component's.
const TypeInfo& SceneObjectOperations();

// Every error of a template's tree, found by building it into a scratch runtime.
std::vector<std::string> CheckTemplate(const Template& t);

}  // namespace rt

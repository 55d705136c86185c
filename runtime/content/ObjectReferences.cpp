// References between objects, listeners' calls and the checks that end a build.
#include "runtime/content/ObjectBuilder.h"

#include <algorithm>
#include <map>
#include <optional>

#include "runtime/content/BuilderText.h"
#include "runtime/content/Content.h"
#include "runtime/content/NameHint.h"
#include "runtime/content/Template.h"

namespace rt {

using namespace builder;

// --- references ---

void ObjectBuilder::Defer(std::function<void(LoadContext&)> fixup) {
  // The path and current object are stored with the fixup because both will have moved on by the
  // time it runs; errors and "." paths then still refer to the field that asked.
  scopes_.back().deferred.push_back({std::move(fixup), path_, current_});
}

// Runs the queue in the order it was filled. ResolveObject and Defer both work on scopes_.back(),
// so the scope passed in has to be the innermost one while this runs.
void ObjectBuilder::ResolveDeferred(Scope& scope) {
  std::vector<std::string> savedPath = path_;
  SceneObject* savedCurrent = current_;
  // By index: a fixup may defer another.
  for (std::size_t i = 0; i < scope.deferred.size(); ++i) {
    path_ = scope.deferred[i].path;
    current_ = scope.deferred[i].object;
    // Moved out before the call: a fixup that defers another grows the vector, which may move its
    // elements while this one is still running.
    auto fixup = std::move(scope.deferred[i].fixup);
    fixup(*this);
  }
  scope.deferred.clear();
  path_ = savedPath;
  current_ = savedCurrent;
}

// Each null result has already been reported as an error, so callers need not add their own.
SceneObject* ObjectBuilder::ResolveObject(const std::string& path) {
  if (path.empty()) {
    Error("an empty object path");
    return nullptr;
  }
  const Scope& scope = scopes_.back();
  SceneObject* found = nullptr;
  std::vector<std::string> parts = Split(path);
  // Walks one part at a time from the object holding the field: "../Door" goes to its parent, then
  // to that parent's child Door. Going above a root gives null, which ends the walk and is
  // reported below.
  if (parts[0] == "." || parts[0] == "..") {
    found = current_;
    for (auto& part : parts) {
      if (!found) break;
      if (part == ".")
        continue;
      else if (part == "..")
        found = found->Parent();
      else
        found = found->FindChild(part);
    }
  } else if (scope.scene) {
    // "Level/Door/Lock" leaves "Door/Lock". The size test matters for a bare "Level", where
    // substr(6) on five characters would throw.
    std::string rest = path.size() > parts[0].size() ? path.substr(parts[0].size() + 1) : "";
    // Root names may repeat: if the first root of that name lacks the rest of the path, the next
    // one is tried.
    for (auto* root : scope.roots)
      if (root->Name() == parts[0]) {
        found = rest.empty() ? root : root->FindChild(rest);
        if (found) break;
      }
  } else if (scope.root) {
    found = scope.root->FindChild(path);
    // A child that bears the root's name has already been found above. Otherwise "Crate/Lid" in a
    // template rooted at Crate gets "Lid" as the suggestion, and "Crate" alone gets ".".
    if (!found && parts[0] == scope.root->Name()) {
      Error("no object '" + path + "' in this template (paths in a template start below its root, as in '" +
            (parts.size() > 1 ? path.substr(parts[0].size() + 1) : std::string(".")) + "')");
      return nullptr;
    }
  }
  if (!found) Error("no object '" + path + "' in this " + (scope.scene ? "scene" : "template"));
  return found;
}

// Looks everything up now, so that firing the event costs only a handle check and the call. An
// empty function means the listener was rejected and the error reported. Arity and argument checks
// apply to fixed arguments; without them the event's own are passed on.
std::function<void(const Json&)> ObjectBuilder::ResolveCall(const Json& listener) {
  Listener l;
  if (!ReadListener(listener, l)) return {};
  PathScope at(*this, "call");
  CallTarget target = FindOperation(l);
  if (!target.op) return {};
  if (l.fixed && l.fixed->size() != target.op->arity) {
    Error(l.name + " takes " + Plural(target.op->arity, "argument") + ", found " +
          std::to_string(l.fixed->size()));
    return {};
  }
  if (l.fixed && target.op->check) {
    PopPath();  // argument errors stand at "args[0]", beside "call"
    bool good = target.op->check(*l.fixed, *this);
    // Pushed back before the return, so that the path is balanced again when the scope object
    // above ends.
    PushPath("call");
    if (!good) return {};
  }
  // Held by handles: the call does nothing once its object or component is gone.
  const OperationInfo* op = target.op;
  // Copied because the lambdas outlive l. The op pointer leads into its type's operation list,
  // which therefore must not change once listeners are bound.
  std::optional<Json> fixed = l.fixed;
  if (!target.component) {
    Ref<SceneObject> objectRef = l.object->Self();
    return [objectRef, op, fixed](const Json& eventArgs) {
      if (SceneObject* o = objectRef.Get()) op->call(static_cast<void*>(o), fixed ? *fixed : eventArgs);
    };
  }
  Ref<Component> componentRef = target.component->Self();
  return [componentRef, op, fixed](const Json& eventArgs) {
    // The void* is made from a Component*, so the operation has to cast it back to Component*
    // before going to a derived type.
    if (Component* c = componentRef.Get()) op->call(static_cast<void*>(c), fixed ? *fixed : eventArgs);
  };
}

bool ObjectBuilder::ReadListener(const Json& listener, Listener& out) {
  if (!listener.is_object()) {
    Error("expected a listener {\"target\": ..., \"call\": ...}, found " + codec::Describe(listener));
    return false;
  }
  // An unknown key does not stop the reading, so a misspelt key and a bad target are reported in
  // one pass.
  bool ok = true;
  for (auto& [key, value] : listener.items())
    if (std::find(kListenerKeys.begin(), kListenerKeys.end(), key) == kListenerKeys.end()) {
      PathScope at(*this, key);
      Error("unknown key '" + key + "'" + NameHint(key, kListenerKeys));
      ok = false;
    }
  auto target = listener.find("target");
  auto call = listener.find("call");
  if (target == listener.end() || !target->is_string() || call == listener.end() || !call->is_string()) {
    Error("a listener needs \"target\" (an object path) and \"call\" (an operation name)");
    return false;
  }
  if (auto args = listener.find("args"); args != listener.end()) {
    PathScope at(*this, "args");
    if (!args->is_array()) {
      Error("expected a list of arguments, found " + codec::Describe(*args));
      return false;
    }
    // An empty list still counts as fixed arguments: "args": [] is refused for an operation that
    // takes one, while leaving "args" out passes on the event's.
    out.fixed = *args;
  }
  {
    PathScope at(*this, "target");
    // The lookup happens at once, so the file's tree must already stand when a listener is read.
    out.object = ResolveObject(target->get<std::string>());
  }
  if (!out.object || !ok) return false;
  out.name = call->get<std::string>();
  out.shown = target->get<std::string>();
  // A relative path tells the reader little without its starting object, so messages show the full
  // one. An empty target has already returned above, so there is a first character.
  if (out.shown[0] == '.') out.shown = out.object->Path();
  return true;
}

// A result with an op but no component means that the call goes to the object itself. A null op
// means failure, already reported.
ObjectBuilder::CallTarget ObjectBuilder::FindOperation(const Listener& l) {
  // "Type.Operation" names a component type; a bare name is the object's own operation (SetActive,
  // Destroy) or the first of its components' that has it.
  std::string typeName, opName = l.name;
  if (auto dot = l.name.find('.'); dot != std::string::npos) {
    typeName = l.name.substr(0, dot);
    opName = l.name.substr(dot + 1);
  }
  const TypeInfo& objectType = SceneObjectOperations();
  std::vector<std::string> known;
  for (auto& o : objectType.operations) known.push_back(o.name);
  CallTarget found;
  if (!typeName.empty()) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info || info->kind != TypeKind::Component) {
      Error("unknown component type '" + typeName + "'" + NameHint(typeName, ComponentTypeNames()));
      return {};
    }
    // The first component that passes the named type's isA is taken, and the operation is then
    // looked up in the named type, not in the component's own.
    for (auto& c : l.object->Components())
      if (info->isA && info->isA(*c)) {
        found.component = c.get();
        break;
      }
    if (!found.component) {
      Error("object '" + l.shown + "' has no " + typeName);
      return {};
    }
    found.op = info->FindOperation(opName);
    // Gathered only for the spelling hint, should the lookup fail.
    for (auto& o : info->operations) known.push_back(o.name);
  } else if ((found.op = objectType.FindOperation(opName))) {
    return found;
  } else {
    for (auto& c : l.object->Components()) {
      const TypeInfo* info = TypeRegistry::Find(typeid(*c));
      if (!info) continue;
      for (auto& o : info->operations) known.push_back(o.name);
      // The first component with the operation wins, and component and op are set together so that
      // they always match.
      if (!found.op && (found.op = info->FindOperation(opName))) found.component = c.get();
    }
  }
  if (!found.op) {
    // The hint compares the part after the dot, since the known names carry no type prefix.
    Error("object '" + l.shown + "' has no operation '" + l.name + "'" + NameHint(opName, known));
    return {};
  }
  return found;
}

// --- finishing ---

void ObjectBuilder::Finish() {
  // The "value edited" step belongs to an editor, and there is none: play builds what the data says
  // (a level starts at the framing its data gives), and the check judges the data as written.
  if (mode_ == Mode::Check)
    for (auto& m : made_) {
      std::string error;
      // Validate may refuse without giving a reason, and a general text then stands in.
      if (!m.component->Validate(error))
        errors_.Add(m.where + ": " + (error.empty() ? "rejected by its own check" : error));
    }
  // Emptied so that a second Finish does not judge the same components again.
  made_.clear();
}

// An empty list means that no errors were found. The scratch runtime is declared first and so
// outlives the builder that refers to it.
std::vector<std::string> CheckTemplate(const Template& t) {
  Runtime scratch;
  ErrorList errors;
  ObjectBuilder builder(scratch, ObjectBuilder::Mode::Check, errors);
  builder.BuildTemplate(t, nullptr);
  builder.Finish();
  return errors.Lines();
}

}  // namespace rt

// What a listener can call on an object itself, whatever its components: registered like the
// operations components declare, so that a call is looked up one way.
#include "runtime/content/ObjectBuilder.h"

#include "runtime/content/Codecs.h"
#include "runtime/core/SceneObject.h"

namespace rt {
namespace {

SceneObject& Object(void* owner) {
  return *static_cast<SceneObject*>(owner);
}

OperationInfo SetActive() {
  OperationInfo op;
  op.name = "SetActive";
  op.arity = 1;
  op.argType = "bool";
  // An event's own arguments switch the object only when the first one is true or false.
  op.call = [](void* owner, const Json& args) {
    if (args.is_array() && !args.empty() && args[0].is_boolean())
      Object(owner).SetActive(args[0].get<bool>());
  };
  op.check = [](const Json& args, LoadContext& ctx) {
    if (args[0].is_boolean()) return true;
    PathScope at(ctx, "call");
    ctx.Error("SetActive takes true or false, found " + codec::Describe(args[0]));
    return false;
  };
  return op;
}

OperationInfo Destroy() {
  OperationInfo op;
  op.name = "Destroy";
  op.call = [](void* owner, const Json&) { Object(owner).Owner().Destroy(Object(owner)); };
  op.check = [](const Json&, LoadContext&) { return true; };
  return op;
}

}  // namespace

const TypeInfo& SceneObjectOperations() {
  static const TypeInfo* info = [] {
    TypeRegistry::Add("SceneObject", typeid(SceneObject), TypeKind::Object,
                      [](TypeInfo& t) {
                        t.operations = {SetActive(), Destroy()};
                      },
                      {}, {});
    return TypeRegistry::Find(typeid(SceneObject));
  }();
  return *info;
}

}  // namespace rt

/*
 * Walks the runtime's objects and their components and writes each declared field through the
 * writer that its type's declaration registered.
 */
#include "runtime/content/SceneReport.h"

#include "runtime/content/Content.h"

namespace rt {

Json ReportScene(const Runtime& runtime) {
  const LayerTable& layers = Content::Layers();
  Json objects = Json::array();
  for (SceneObject* o : runtime.Objects()) {
    Json components = Json::array();
    for (auto& c : o->Components()) {
      Json entry = {{"type", c->TypeName()}, {"enabled", c->Enabled()}};
      // Looks up the component's dynamic type; one without a declaration still gets its type and
      // enabled state, but no "fields" key.
      if (const TypeInfo* info = TypeRegistry::Find(typeid(*c))) {
        Json fields = Json::object();
        // The field writers cast this pointer back to Component before the concrete type, so it
        // must be taken from a Component pointer, not a derived one.
        const void* owner = static_cast<const void*>(c.get());
        for (auto& f : info->fields) fields[f.name] = f.write(owner);
        entry["fields"] = std::move(fields);
      }
      components.push_back(std::move(entry));
    }
    Vec3 p = o->GetTransform().Position();
    objects.push_back({{"name", o->Name()},
                       {"path", o->Path()},
                       {"active", o->ActiveInHierarchy()},
                       {"activeSelf", o->ActiveSelf()},
                       {"layer", layers.Name(o->Layer())},
                       {"position", FieldCodec<Vec3>::Write(p)},
                       {"components", std::move(components)}});
  }
  return {{"scene", runtime.ActiveSceneName()}, {"objects", std::move(objects)}};
}

}  // namespace rt

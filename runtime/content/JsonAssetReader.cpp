#include "runtime/content/JsonAssetReader.h"

#include "runtime/content/NameHint.h"
#include "runtime/content/SettingsAsset.h"

namespace rt {
namespace {

std::vector<std::string> AssetTypeNames() {
  std::vector<std::string> names;
  for (auto* t : TypeRegistry::All())
    if (t->kind == TypeKind::Asset) names.push_back(t->name);
  return names;
}

}  // namespace

std::unique_ptr<Asset> JsonAssetReader::Create(const Json& data) {
  if (!data.is_object()) {
    Error("expected an object {\"type\": ..., fields...}, found " + codec::Describe(data));
    return nullptr;
  }
  auto type = data.find("type");
  if (type == data.end()) {
    Error("no \"type\": an asset names its type, as in {\"type\": \"BombSettings\", ...}");
    return nullptr;
  }
  PathScope scope(*this, "type");
  if (!type->is_string()) {
    Error("expected the name of an asset type, found " + codec::Describe(*type));
    return nullptr;
  }
  std::string name = type->get<std::string>();
  const TypeInfo* info = TypeRegistry::Find(name);
  if (!info) {
    Error("unknown asset type '" + name + "'" + NameHint(name, AssetTypeNames()));
    return nullptr;
  }
  if (info->kind != TypeKind::Asset) {
    Error("'" + name + "' is " + (info->kind == TypeKind::Component ? "a component" : "a record") +
          ", not an asset type");
    return nullptr;
  }
  if (!info->newAsset) {
    Error("'" + name + "' cannot be made from data (it is abstract)");
    return nullptr;
  }
  return info->newAsset();
}

bool JsonAssetReader::ReadFields(Asset& asset, const Json& data) {
  int before = errorCount_;
  const TypeInfo* info = TypeRegistry::Find(typeid(asset));
  void* owner = static_cast<void*>(&asset);
  for (auto& [key, value] : data.items()) {
    if (key == "type") continue;
    PathScope scope(*this, key);
    const FieldInfo* field = info ? info->FindField(key) : nullptr;
    if (!field) {
      std::vector<std::string> known;
      if (info)
        for (auto& f : info->fields) known.push_back(f.name);
      Error("unknown field '" + key + "' of " + TypeNameOf(typeid(asset)) + NameHint(key, known));
      continue;
    }
    field->read(owner, value, *this);
  }
  if (errorCount_ == before)
    if (auto* settings = dynamic_cast<SettingsAsset*>(&asset)) {
      std::string problem;
      if (!settings->Validate(problem)) Error(problem.empty() ? "rejected by its own check" : problem);
    }
  return errorCount_ == before;
}

SceneObject* JsonAssetReader::ResolveObject(const std::string& path) {
  Error("an asset cannot refer to the scene object '" + path + "'");
  return nullptr;
}

std::function<void(const Json&)> JsonAssetReader::ResolveCall(const Json&) {
  Error("an asset cannot call operations of scene objects");
  return {};
}

}  // namespace rt

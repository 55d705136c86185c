/*
 * Fills a static map from each listed asset's own type to the asset when the component is created,
 * and answers lookups from that map. The content check and the filling apply the same rule, no
 * empty entry and no repeated type, but the check refuses the whole list, while the filling logs
 * an error and keeps the entries before the bad one.
 */
#include "game/foundation/Scriptables.h"

#include <set>

#include <fmt/format.h>

#include "runtime/content/Reflect.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/TypeNames.h"

namespace gridblast {

std::map<std::type_index, rt::SettingsAsset*> Scriptables::scriptablesDictionary;
rt::Ref<Scriptables> Scriptables::_instance;

int Scriptables::FirstDuplicate(const std::vector<rt::SettingsAsset*>& list) {
  std::set<std::type_index> seen;
  // The null test comes first because typeid of a dereferenced null pointer throws. For assets of
  // types A, B, A the result is 2, the index of the repeat.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!list[i] || !seen.insert(typeid(*list[i])).second) return static_cast<int>(i);
  return -1;
}

bool Scriptables::Validate(std::string& error) const {
  int bad = FirstDuplicate(_scriptablesList);
  if (bad < 0) return true;
  const rt::SettingsAsset* asset = _scriptablesList[bad];
  if (asset)
    error = fmt::format("_scriptablesList[{}]: a second {} ('{}'); each asset type may be listed once", bad,
                        rt::TypeNameOf(typeid(*asset)), asset->Path());
  else
    error = fmt::format("_scriptablesList[{}]: names no settings asset", bad);
  return false;
}

void Scriptables::OnCreate() {
  _instance = SelfAs<Scriptables>();
  // The map is static, so entries of an earlier registry would otherwise make emplace fail below
  // and pass for duplicates.
  scriptablesDictionary.clear();
  for (std::size_t i = 0; i < _scriptablesList.size(); ++i) {
    rt::SettingsAsset* asset = _scriptablesList[i];
    if (!asset) {
      rt::log::Error(
          "Scriptables on '{}': entry {} names no settings asset; later entries are not registered",
          Object().Path(), i);
      return;
    }
    std::type_index type = typeid(*asset);
    if (!scriptablesDictionary.emplace(type, asset).second) {
      rt::log::Error(
          "Scriptables on '{}': entry {} ('{}') is a second {}; it and later entries are not registered",
          Object().Path(), i, asset->Path(), rt::TypeNameOf(type));
      return;
    }
  }
}

rt::SettingsAsset* Scriptables::Find(std::type_index type) {
  auto it = scriptablesDictionary.find(type);
  if (it != scriptablesDictionary.end()) return it->second;
  rt::log::Error("Scriptables: no settings asset of type {} is registered", rt::TypeNameOf(type));
  return nullptr;
}

RT_COMPONENT(Scriptables) {
  f.Field("_scriptablesList", &Scriptables::_scriptablesList);
}

}  // namespace gridblast

#pragma once
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/content/SettingsAsset.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace gridblast {

// The registry of settings assets: maps each asset it was given to the asset's exact type, so that any
// component can ask for the level list or an enemy's statistics by type alone.
//
// Components of a level ask the registry as early as their own OnCreate, so the registry must be
// filled first. It fills itself in OnCreate and declares the lowest CreationOrder, and the runtime
// runs OnCreate for all components of one scene load (or one template instantiation) in
// CreationOrder before anything else. So the registry belongs in the level's scene file, directly or
// through a template the scene places, never in a template instantiated later at run time. A later
// registry replaces the whole map.
class Scriptables : public rt::Component {
 public:
  static constexpr int kCreationOrder = -1000;

  std::vector<rt::SettingsAsset*> _scriptablesList;  // each asset type at most once

  // The registry created last, or nullptr before the first one (or once it is gone).
  static Scriptables* Instance() { return _instance.Get(); }

  // The asset registered under exactly T (an asset of a type derived from T is not found under T);
  // nullptr, with an error line, when no asset of T was registered.
  template <class T>
  static T* GetScriptable() {
    return static_cast<T*>(Find(typeid(T)));
  }

  // The first entry of `list` whose type already came earlier (nullptr entries count too); -1 when
  // every entry is fine. Filling stops at that entry, and the content check reports it.
  static int FirstDuplicate(const std::vector<rt::SettingsAsset*>& list);

  int CreationOrder() const override { return kCreationOrder; }
  // Refuses a list that names no asset in some entry or one asset type twice.
  bool Validate(std::string& error) const override;

 protected:
  void OnCreate() override;

 private:
  static rt::SettingsAsset* Find(std::type_index type);

  static std::map<std::type_index, rt::SettingsAsset*> scriptablesDictionary;
  static rt::Ref<Scriptables> _instance;
};

}  // namespace gridblast

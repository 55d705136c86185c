#pragma once
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/content/LayerTable.h"
#include "runtime/core/Asset.h"

namespace rt {

class Template;

// The content folder and its shared assets. A resource path names a file under the content root:
// "Settings/PlayerData" is Settings/PlayerData.json (a path without extension means the .json file,
// or else a file with an extension that a registered loader reads), "textures/box.png" names its
// file directly. Every path gives one shared instance for the whole run, loaded on first use:
//   JSON with a "type":  a settings asset (or another asset type declared with RT_ASSET);
//   JSON without one:    a Template (an object tree);
//   other files:         the AssetLoaders registered for their extension.
class Content {
 public:
  // The content root: the folder FindContentFolder finds for this program ("" when none) unless
  // SetRoot chose another. Assets already loaded
  // from another root stay loaded (and shared); new loads read from the new root.
  static const std::string& Root();
  static void SetRoot(std::string dir);
  static std::string FullPath(const std::string& relative);

  // The shared asset at `path`, or nullptr, with its error lines in the log, when it is missing, broken
  // or not a T. Content::Load<PlayerData>("Settings/PlayerData").
  template <class T>
  static T* Load(const std::string& path) {
    Asset* a = LoadLogged(typeid(T), path);
    T* t = dynamic_cast<T*>(a);
    if (a && !t) ReportWrongType(path, *a, typeid(T));
    return t;
  }

  // Without logging: on failure returns nullptr, `problem` says what a line referring to it should
  // say ("no file Settings/Bomb.json"), and `fileErrors` receives the asset file's own error lines.
  // While an asset is still being read (two assets that refer to each other) it is returned as it is.
  static Asset* LoadAsset(std::type_index type, const std::string& path, std::string& problem,
                          std::vector<std::string>& fileErrors);
  // A template's data for placing it inside another tree: read and parsed, not necessarily checked
  // (the tree that places it checks it in place).
  static const Template* TemplateSource(const std::string& path, std::string& problem,
                                        std::vector<std::string>& fileErrors);

  // The layer names of the content root (layers.json).
  static const LayerTable& Layers();

 private:
  static Asset* LoadLogged(std::type_index type, const std::string& path);
  static void ReportWrongType(const std::string& path, const Asset& asset, std::type_index wanted);
};

}  // namespace rt

#include "runtime/content/LayerTable.h"

#include <filesystem>

#include "runtime/content/JsonFile.h"

namespace rt {

LayerTable LayerTable::Read(const std::string& contentRoot) {
  LayerTable t;
  const std::string file = kFile;
  auto fallback = [&t](std::string error) {
    t.names_ = {"Default"};
    t.errors_.push_back(std::move(error));
    return t;
  };
  std::string full = (std::filesystem::path(contentRoot) / file).string();
  if (!std::filesystem::exists(full)) return fallback(file + ": missing (a list of the physics layer names)");
  Json j;
  std::string error;
  if (!ReadJsonFile(full, file, j, error)) return fallback(error);
  if (!j.is_array()) return fallback(file + ": expected a list of layer names, found " + codec::Describe(j));
  if (j.size() > static_cast<std::size_t>(kMaxLayers))
    return fallback(file + ": " + std::to_string(j.size()) + " layers, at most " +
                    std::to_string(kMaxLayers));
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::string at = file + ": [" + std::to_string(i) + "]: ";
    if (!j[i].is_string()) {
      t.errors_.push_back(at + "expected a layer name, found " + codec::Describe(j[i]));
      t.names_.push_back("");
      continue;
    }
    std::string name = j[i].get<std::string>();
    if (!name.empty() && t.Index(name) >= 0) {
      t.errors_.push_back(at + "layer '" + name + "' is named twice");
      name.clear();
    }
    t.names_.push_back(name);
  }
  return t;
}

int LayerTable::Index(const std::string& name) const {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerTable::Name(int layer) const {
  if (layer >= 0 && layer < static_cast<int>(names_.size()) && !names_[layer].empty()) return names_[layer];
  return std::to_string(layer);
}

}  // namespace rt

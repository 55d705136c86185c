#pragma once
#include <string>
#include <vector>

namespace rt {

// The physics layer names of the content folder: layers.json is a list of at most 32 names, the
// position of a name being its layer number ("" leaves a number unnamed):
//   ["Default", "UI", "Ground", "Wall", "Box", "Player", "Enemy", "Bomb"]
class LayerTable {
 public:
  static constexpr int kMaxLayers = 32;
  static constexpr const char* kFile = "layers.json";

  // Reads `contentRoot`/layers.json; a missing or broken file leaves only "Default" (layer 0) and an
  // error line.
  static LayerTable Read(const std::string& contentRoot);

  // The layer's number, or -1.
  int Index(const std::string& name) const;
  // The layer's name, or its number as text when it has none.
  std::string Name(int layer) const;
  const std::vector<std::string>& Names() const { return names_; }
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  std::vector<std::string> names_;
  std::vector<std::string> errors_;
};

}  // namespace rt

#pragma once
#include <string>

namespace rt {

// Something loaded once by resource path and shared by every scene for the whole run: settings assets,
// templates, materials, textures, meshes, audio clips.
class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

 private:
  std::string path_;
};

}  // namespace rt

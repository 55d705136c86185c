#include "runtime/ui/UiFonts.h"

#include <filesystem>

#include <imgui.h>

#include "runtime/core/Log.h"

namespace rt {

void UiFonts::Load(ImFontAtlas& atlas, const std::string& directory) {
  regular_.clear();
  bold_.clear();
  std::string regularPath = directory + "/DejaVuSans.ttf";
  std::string boldPath = directory + "/DejaVuSans-Bold.ttf";
  if (!std::filesystem::exists(regularPath)) {
    log::Warn("ui: font {} not found (install fonts-dejavu-core); using the built-in font", regularPath);
    fallback_ = true;
    ImFont* f = atlas.AddFontDefault();
    regular_.push_back(f);
    bold_.push_back(f);
    return;
  }
  bool haveBold = std::filesystem::exists(boldPath);
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  for (float size : kSizes) {
    regular_.push_back(atlas.AddFontFromFileTTF(regularPath.c_str(), size, &config));
    bold_.push_back(haveBold ? atlas.AddFontFromFileTTF(boldPath.c_str(), size, &config) : regular_.back());
  }
}

ImFont* UiFonts::Pick(float pixelSize, bool bold) const {
  const auto& list = bold ? bold_ : regular_;
  if (list.empty()) return nullptr;
  for (ImFont* f : list)
    if (f->FontSize >= pixelSize) return f;
  return list.back();
}

}  // namespace rt

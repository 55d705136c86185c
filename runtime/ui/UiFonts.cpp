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
  // Latin with its accents, dashes, quotes, the ellipsis, the euro sign and arrows.
  static const ImWchar ranges[] = {0x0020, 0x024F, 0x2010, 0x2027, 0x20AC, 0x20AC, 0x2190, 0x2193, 0};
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  for (float size : kSizes) {
    regular_.push_back(atlas.AddFontFromFileTTF(regularPath.c_str(), size, &config, ranges));
    bold_.push_back(haveBold ? atlas.AddFontFromFileTTF(boldPath.c_str(), size, &config, ranges)
                             : regular_.back());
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

#include "runtime/ui/UiFonts.h"

#include <fstream>
#include <iterator>

#include <imgui.h>

#include "runtime/core/Log.h"

namespace rt {
namespace {

// Latin-1 and the punctuation a typed name or a designer's text may hold: en and em dash, curly
// quotes, the ellipsis, the euro sign.
const ImWchar kRanges[] = {0x0020, 0x007E, 0x00A0, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201D,
                           0x2026, 0x2026, 0x20AC, 0x20AC, 0};

bool ReadFile(const std::string& path, std::vector<char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

}  // namespace

bool UiFonts::Bakes(char32_t codePoint) {
  for (const ImWchar* r = kRanges; r[0]; r += 2)
    if (codePoint >= r[0] && codePoint <= r[1]) return true;
  return false;
}

bool UiFonts::AddFamily(ImFontAtlas& atlas, const std::string& path, std::vector<char>& data,
                        std::vector<ImFont*>& out) {
  if (!ReadFile(path, data)) return false;
  for (float size : kSizes) {
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;  // one copy of the file for every size
    config.OversampleH = size <= kOversampledUpTo ? 2 : 1;
    config.OversampleV = 1;
    out.push_back(atlas.AddFontFromMemoryTTF(data.data(), int(data.size()), size, &config, kRanges));
  }
  return true;
}

void UiFonts::Load(ImFontAtlas& atlas, const std::string& directory) {
  regular_.clear();
  bold_.clear();
  fallback_ = false;
  // Only what a label needs: one channel, no mouse cursors, glyphs packed edge to edge in height.
  atlas.Flags |= ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoPowerOfTwoHeight;
  std::string regularPath = directory + "/DejaVuSans.ttf";
  if (!AddFamily(atlas, regularPath, regularData_, regular_)) {
    log::Warn("ui: font {} not found (install fonts-dejavu-core); using the built-in font", regularPath);
    fallback_ = true;
    ImFont* f = atlas.AddFontDefault();
    regular_.assign(1, f);
    bold_.assign(1, f);
    return;
  }
  if (!AddFamily(atlas, directory + "/DejaVuSans-Bold.ttf", boldData_, bold_)) bold_ = regular_;
}

ImFont* UiFonts::Pick(float pixelSize, bool bold) const {
  const auto& list = bold ? bold_ : regular_;
  if (list.empty()) return nullptr;
  for (ImFont* f : list)
    if (f->FontSize >= pixelSize) return f;
  return list.back();
}

}  // namespace rt

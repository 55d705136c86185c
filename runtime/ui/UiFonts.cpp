#include "runtime/ui/UiFonts.h"

#include <fstream>

#include <imgui.h>
#include <imgui_internal.h>

#include "runtime/core/Log.h"

namespace rt {
namespace {

// Latin-1 and the punctuation a typed name or a designer's text may hold: en and em dash, curly
// quotes, the ellipsis, the euro sign.
const ImWchar kRanges[] = {0x0020, 0x007E, 0x00A0, 0x00FF, 0x2013, 0x2014, 0x2018,
                           0x201D, 0x2026, 0x2026, 0x20AC, 0x20AC, 0};
// The same without Latin-1's letters and signs past ASCII, for the title sizes.
const ImWchar kTitleRanges[] = {0x0020, 0x007E, 0x2013, 0x2014, 0x2018, 0x201D,
                                0x2026, 0x2026, 0x20AC, 0x20AC, 0};

// The whole file in memory from ImGui's allocator, for the atlas to own; nullptr when unreadable.
void* ReadFile(const std::string& path, int& size) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  std::streamoff length = in.tellg();
  if (length <= 0 || length > (1 << 30)) return nullptr;
  void* data = ImGui::MemAlloc(std::size_t(length));
  in.seekg(0);
  if (!in.read(static_cast<char*>(data), length)) {
    ImGui::MemFree(data);
    return nullptr;
  }
  size = int(length);
  return data;
}

}  // namespace

bool UiFonts::Bakes(char32_t codePoint) {
  for (const ImWchar* r = kRanges; r[0]; r += 2)
    if (codePoint >= r[0] && codePoint <= r[1]) return true;
  return false;
}

bool UiFonts::AddFamily(ImFontAtlas& atlas, const std::string& path, std::vector<ImFont*>& out) {
  int size = 0;
  void* data = ReadFile(path, size);
  if (!data) return false;
  for (float px : kSizes) {
    ImFontConfig config;
    // Handed over as the atlas's own, or it would copy the whole file for every size; only the first
    // size keeps the ownership, so that the atlas frees the file once.
    config.FontDataOwnedByAtlas = true;
    config.OversampleH = px <= kOversampledUpTo ? 2 : 1;
    config.OversampleV = 1;
    out.push_back(
        atlas.AddFontFromMemoryTTF(data, size, px, &config, px <= kWholeSetUpTo ? kRanges : kTitleRanges));
    if (out.size() > 1) atlas.ConfigData.back().FontDataOwnedByAtlas = false;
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
  if (!AddFamily(atlas, regularPath, regular_)) {
    log::Warn("ui: font {} not found (install fonts-dejavu-core); using the built-in font", regularPath);
    fallback_ = true;
    ImFont* f = atlas.AddFontDefault();
    regular_.assign(1, f);
    bold_.assign(1, f);
    return;
  }
  if (!AddFamily(atlas, directory + "/DejaVuSans-Bold.ttf", bold_)) bold_ = regular_;
}

ImFont* UiFonts::Pick(float pixelSize, bool bold, std::string_view text) const {
  const auto& list = bold ? bold_ : regular_;
  if (list.empty()) return nullptr;
  ImFont* font = list.back();
  for (ImFont* f : list)
    if (f->FontSize >= pixelSize) {
      font = f;
      break;
    }
  if (font->FontSize <= kWholeSetUpTo || fallback_) return font;
  // A title size: fine unless the text has a letter only the smaller sizes hold.
  const char* s = text.data();
  const char* end = s + text.size();
  while (s < end) {
    unsigned int c = 0;
    int length = ImTextCharFromUtf8(&c, s, end);
    if (length <= 0) break;
    s += length;
    if (c >= 0x80 && !font->FindGlyphNoFallback(ImWchar(c)) && Bakes(char32_t(c))) {
      for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->FontSize <= kWholeSetUpTo) return *it;
    }
  }
  return font;
}

}  // namespace rt

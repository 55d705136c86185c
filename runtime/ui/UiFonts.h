#pragma once
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace rt {

// DejaVu Sans, regular and bold, baked into Dear ImGui's font atlas at a few pixel sizes; a label is
// drawn with the smallest baked size at least as large as it needs, so text stays sharp on a phone.
// Falls back to ImGui's built-in font (with one warning) when the font files are missing.
class UiFonts {
 public:
  static constexpr float kSizes[] = {18, 28, 42, 64, 96};

  // Adds the fonts to `atlas`; `directory` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
  void Load(ImFontAtlas& atlas, const std::string& directory);
  ImFont* Pick(float pixelSize, bool bold) const;
  bool UsingFallback() const { return fallback_; }

 private:
  std::vector<ImFont*> regular_;
  std::vector<ImFont*> bold_;
  bool fallback_ = false;
};

}  // namespace rt

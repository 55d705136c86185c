#pragma once
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace rt {

// DejaVu Sans, regular and bold, baked into Dear ImGui's font atlas at a few pixel sizes; a label is
// drawn with the smallest baked size at least as large as it needs, so text stays sharp on a phone.
// Falls back to ImGui's built-in font (with one warning) when the font files are missing.
//
// The atlas holds Latin-1 and the typographic punctuation (dashes, curly quotes, the ellipsis, the
// euro sign): every text the game shows, and what a player types into a name field (the largest sizes
// leave out the accented letters, see kWholeSetUpTo). Other characters draw as ImGui's fallback glyph. Each
// font file is read once and shared by all its sizes, and freed once the atlas is built
// (ImFontAtlas::ClearInputData).
class UiFonts {
 public:
  static constexpr float kSizes[] = {18, 28, 42, 64, 96};
  // Sizes past this one hold ASCII and the typographic punctuation only: they set titles and numbers,
  // and Latin-1's accented letters at 64 and 96 px would take two fifths of the atlas. A text with a
  // letter they lack is drawn with this size, scaled up.
  static constexpr float kWholeSetUpTo = 42;
  // Sizes up to this are rasterised at twice the horizontal resolution: small labels sit at fractions
  // of a pixel and would blur without it; larger ones look the same either way.
  static constexpr float kOversampledUpTo = 28;

  // Adds the fonts to `atlas` (not yet built); `directory` holds DejaVuSans.ttf and
  // DejaVuSans-Bold.ttf.
  void Load(ImFontAtlas& atlas, const std::string& directory);
  // The font for `text` at `pixelSize`: the smallest baked size at least that large that has every
  // letter of the text (UTF-8).
  ImFont* Pick(float pixelSize, bool bold, std::string_view text = {}) const;
  bool UsingFallback() const { return fallback_; }

  // Whether the atlas has a glyph of its own for this code point.
  static bool Bakes(char32_t codePoint);

 private:
  bool AddFamily(ImFontAtlas& atlas, const std::string& path, std::vector<ImFont*>& out);

  std::vector<ImFont*> regular_;
  std::vector<ImFont*> bold_;
  bool fallback_ = false;
};

}  // namespace rt

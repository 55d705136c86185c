#include <gtest/gtest.h>

#include <imgui.h>

#include "runtime/ui/UiFonts.h"
#include "runtime/ui/UiRenderer.h"

namespace rt {
namespace {

// The shipped fonts baked as the interface bakes them (no GL needed for the atlas itself).
class UiFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts.Load(atlas, UiRenderer::DefaultFontDirectory());
    if (fonts.UsingFallback()) GTEST_SKIP() << "DejaVu Sans is not installed here";
    ASSERT_TRUE(atlas.Build());
  }
  ImFontAtlas atlas;
  UiFonts fonts;
};

TEST_F(UiFontsTest, TitleSizesLeaveOutAccentedLettersAndTextWithOneStepsDown) {
  struct Case {
    const char* text;
    float pixels;
    bool bold;
    float picked;
  };
  const Case cases[] = {
      {"LEVEL 5", 96, true, 96},
      {"x3", 70, false, 96},
      {"Crème brûlée", 96, true, 42},  // drawn at 42 px, scaled up
      {"NIVEAU TERMINÉ", 64, false, 42},
      {"Crème", 30, false, 42},  // the smaller sizes hold every letter
      {"Crème", 20, false, 28},
      {"“Go” – … 5 €", 96, false, 96},  // the typographic punctuation is in every size
      {"漢字", 96, false, 96},          // in no size: the fallback glyph, at the size asked for
      {"", 96, false, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ImFont* font = fonts.Pick(c.pixels, c.bold, c.text);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FontSize, c.picked);
  }
  EXPECT_EQ(fonts.Pick(96, false)->FindGlyphNoFallback(0xE9), nullptr);  // é
  EXPECT_NE(fonts.Pick(42, false)->FindGlyphNoFallback(0xE9), nullptr);
  EXPECT_NE(fonts.Pick(96, false)->FindGlyphNoFallback(0x2026), nullptr);  // …
}

}  // namespace
}  // namespace rt

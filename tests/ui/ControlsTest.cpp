/*
 * Drives the UI controls in a small scene and checks their state and the callbacks they send. Most
 * tests build a rect with UiFixture, attach a control, hand over a script of JSON input lines
 * stamped with frame numbers, and run enough frames for the input to arrive. The rest call the
 * setters directly. Rects without an offset are centred on (540, 960), which is why most presses
 * land there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/ui/InputField.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Toggle.h"
#include "tests/ui/UiFixture.h"

namespace rt::test {
namespace {

// Makes one script line; the doubled braces are fmt's escape for literal ones. Pointer(0, "down",
// 540, 960) gives {"frame": 0, "pointer": "down", "x": 540, "y": 960}. The newline at the end lets
// calls be joined with +.
std::string Pointer(int frame, const char* phase, float x, float y) {
  return fmt::format(R"({{"frame": {}, "pointer": "{}", "x": {}, "y": {}}})", frame, phase, x, y) + "\n";
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
  UiFixture ui;
  auto& image = ui.AddRect("bar", {100, 10}).Object().AddComponent<Image>();
  image.fillMethod = FillMethod::Horizontal;
  // NaN has to be tested on its own because it compares false with both limits; it must come out
  // as 0.
  for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}}) {
    image.SetFillAmount(in);
    EXPECT_EQ(image.FillAmount(), out) << in;
  }
  image.SetFillAmount(0.25f);
  EXPECT_EQ(image.FillBox(), Vec4(0, 0, 0.25f, 1));
  image.fillOrigin = 1;
  // The other origin fills from the far end, so a quarter covers 0.75 to 1.
  EXPECT_EQ(image.FillBox(), Vec4(0.75f, 0, 1, 1));
  image.fillMethod = FillMethod::None;
  // Without a fill method the amount of 0.25 is ignored and the whole box is drawn.
  EXPECT_EQ(image.FillBox(), Vec4(0, 0, 1, 1));
}

TEST(Button, TintShowsPressedAndDisabled) {
  UiFixture ui;
  auto& o = ui.AddRect("b", {200, 100}).Object();
  auto& image = o.AddComponent<Image>();
  image.color = {1, 0.5f, 1, 1};
  auto& button = o.AddComponent<Button>();
  ui.Script(Pointer(0, "down", 540, 960));
  ui.Frames(1);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(image.DrawColor(), image.color * button.pressedColor);
  // The script never lifts the pointer, so the disabled tint has to win over the pressed one, and
  // without another frame.
  button.SetInteractable(false);
  EXPECT_EQ(image.DrawColor(), image.color * button.disabledColor);
}

TEST(Slider, PressAndDragPutTheValueUnderTheFinger) {
  UiFixture ui;
  auto& slider = ui.AddRect("s", {1000, 60}).Object().AddComponent<Slider>();  // x 40..1040
  slider.maxValue = 10;
  std::vector<float> changes;
  slider.onValueChanged.Add([&](float v) { changes.push_back(v); });
  // No drag threshold for a slider: the first small movement already moves it.
  ui.Script(Pointer(0, "down", 290, 960) + Pointer(1, "move", 292, 960) + Pointer(2, "move", 790, 960) +
            Pointer(3, "move", 2000, 960) + Pointer(4, "up", 2000, 960));
  ui.Frames(6);
  ASSERT_EQ(changes.size(), 4u);
  // The value is (x - 40) / 1000 * 10: 290 gives 2.5, 292 gives 2.52 and 790 gives 7.5. At 2000
  // the finger is past the end, so the value stops at 10, and lifting it there reports nothing
  // more.
  EXPECT_FLOAT_EQ(changes[0], 2.5f);
  EXPECT_FLOAT_EQ(changes[1], 2.52f);
  EXPECT_FLOAT_EQ(changes[2], 7.5f);
  EXPECT_FLOAT_EQ(changes[3], 10);
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1);
}

TEST(Slider, SetValueClampsRoundsAndReportsOnlyChanges) {
  UiFixture ui;
  auto& slider = ui.AddRect("s", {1000, 60}).Object().AddComponent<Slider>();
  slider.minValue = 1;
  slider.maxValue = 5;
  slider.wholeNumbers = true;
  int calls = 0;
  slider.onValueChanged.Add([&](float) { ++calls; });
  slider.SetValue(2.6f);
  EXPECT_EQ(slider.value, 3);
  // 3.2 rounds to the 3 already set, so no call follows.
  slider.SetValue(3.2f);
  EXPECT_EQ(calls, 1);
  slider.SetValue(99);
  EXPECT_EQ(slider.value, 5);
  slider.SetValueWithoutNotify(-4);
  EXPECT_EQ(slider.value, 1);
  // The two calls are for 3 and 5; the silent setter still clamps -4 to 1.
  EXPECT_EQ(calls, 2);
}

TEST(Toggle, TapFlipsIt) {
  UiFixture ui;
  auto& toggle = ui.AddRect("t", {300, 80}).Object().AddComponent<Toggle>();
  std::vector<bool> seen;
  toggle.onValueChanged.Add([&](bool v) { seen.push_back(v); });
  ui.Script(Pointer(0, "down", 540, 960) + Pointer(1, "up", 540, 960) + Pointer(2, "down", 540, 960) +
            Pointer(3, "up", 540, 960));
  ui.Frames(5);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // The second tap already left it off, so setting it off again is not reported.
  toggle.SetIsOn(false);
  EXPECT_EQ(seen.size(), 2u);
}

TEST(InputField, TapTypeAndReturnEndTheEdit) {
  UiFixture ui;
  auto& field = ui.AddRect("f", {400, 80}).Object().AddComponent<InputField>();
  std::vector<std::string> ended;
  field.onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
  ui.Script(Pointer(0, "down", 540, 960) + Pointer(1, "up", 540, 960) + R"({"frame": 2, "text": "12"}
{"frame": 3, "key": "backspace", "down": true}
{"frame": 4, "text": "é"}
{"frame": 5, "key": "return", "down": true}
{"frame": 6, "text": "ignored"}
)");
  // Runs frames 0 to 2: the tap has given focus and "12" has been typed, but return has not come
  // yet.
  ui.Frames(3);
  EXPECT_TRUE(field.IsFocused());
  EXPECT_EQ(ui.events.Focused(), &field);
  ui.Frames(5);
  EXPECT_FALSE(field.IsFocused());
  // Backspace leaves "1", then the two-byte "é" is added. Return ends the edit once, so the text
  // of frame 6 finds no focused field.
  EXPECT_EQ(ended, (std::vector<std::string>{"1é"}));
  EXPECT_EQ(field.text, "1é");
}

TEST(InputField, PressingElsewhereEndsTheEditAndTheLimitHolds) {
  UiFixture ui;
  auto& field = ui.AddRect("f", {400, 80}).Object().AddComponent<InputField>();
  field.characterLimit = 3;
  std::vector<std::string> ended;
  field.onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
  // The field covers x 340 to 740 and y 920 to 1000, so the press at (100, 100) misses it. That
  // press alone ends the edit, without a release.
  ui.Script(Pointer(0, "down", 540, 960) + Pointer(1, "up", 540, 960) + R"({"frame": 2, "text": "abcdef"})" +
            "\n" + Pointer(3, "down", 100, 100));
  ui.Frames(5);
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
}

TEST(InputField, TappingAnotherFieldMovesTheKeyboardThere) {
  std::vector<std::string> ended;  // outlives the scene: the field still being edited ends as it goes
  UiFixture ui;
  auto& a = ui.AddRect("a", {400, 80}, {0, 200}).Object().AddComponent<InputField>();
  auto& b = ui.AddRect("b", {400, 80}, {0, -200}).Object().AddComponent<InputField>();
  a.onEndEdit.Add([&](const std::string& s) { ended.push_back("a " + s); });
  b.onEndEdit.Add([&](const std::string& s) { ended.push_back("b " + s); });
  // Pointer y grows downwards while rect offsets grow upwards, so the field at +200 is tapped at
  // 960 - 200 = 760 and the one at -200 at 1160.
  ui.Script(Pointer(0, "down", 540, 760) + Pointer(1, "up", 540, 760) + R"({"frame": 2, "text": "x"})" +
            "\n" + Pointer(3, "down", 540, 1160) + Pointer(4, "up", 540, 1160) +
            R"({"frame": 5, "text": "y"})" + "\n");
  ui.Frames(7);
  // Only the first field has ended; the second still has the keyboard, so its "y" is in the text
  // but not yet reported.
  EXPECT_EQ(ended, (std::vector<std::string>{"a x"}));
  EXPECT_FALSE(a.IsFocused());
  EXPECT_TRUE(b.IsFocused());
  EXPECT_EQ(ui.events.Focused(), &b);
  EXPECT_EQ(b.text, "y");
}

}  // namespace
}  // namespace rt::test

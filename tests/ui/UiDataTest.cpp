/*
 * Writes a temporary content folder, loads a scene from it and taps through it, covering the way
 * from JSON to live components and the calls bound between them. SetUp points the shared content
 * root at the folder before the test loads anything, and TearDown restores the earlier root before
 * deleting the folder. No C++ callback is attached, so the toggle and label can change just
 * through the bindings in the data.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/content/Content.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"
#include "tests/ui/UiFixture.h"

namespace rt::test {
namespace {

// A content folder of its own with one panel scene: a button bound in data to a toggle, a slider that
// reports to a label, and a speaker with a sound file.
class UiData : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp creates the folder and overwrites the six X characters in this buffer, so the string
    // holds the real path only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "gb-ui-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    // Read before SetRoot replaces it, otherwise TearDown would have nothing to restore.
    savedRoot = Content::Root();
    Content::SetRoot(root);
    Write("layers.json", R"(["Default", "UI"])");
    // 11025 mono samples at 22050 Hz last half a second, the length the test expects from the
    // loaded clip.
    auto wav = AudioClip::WavBytes(std::vector<std::int16_t>(11025, 3), 22050, 1);
    std::filesystem::create_directories(std::filesystem::path(root) / "sounds");
    std::ofstream(std::filesystem::path(root) / "sounds/beep.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    // On the fixture's screen the slider spans x 40..1040 and y 630..690 from the top, and the
    // button x 440..640 and y 910..1010. The scripted taps rely on these places, so moving a rect
    // means changing the script too.
    Write("scenes/Panel.json", R"({"objects": [
      {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas", "referenceResolution": [0, 0]}],
       "children": [
        {"name": "Sound", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300]},
                                         {"type": "Toggle", "isOn": false}]},
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]},
        {"name": "Speed", "components": [
          {"type": "RectTransform", "sizeDelta": [1000, 60], "anchoredPosition": [0, 300]},
          {"type": "Slider", "minValue": 2, "maxValue": 6, "value": 9,
           "onValueChanged": [{"target": "Canvas/Label", "call": "SetText", "args": ["moved"]}]}]},
        {"name": "Button", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 100]},
          {"type": "Image", "color": "#ff8800"},
          {"type": "Button", "onClick": [{"target": "Canvas/Sound", "call": "SetIsOn", "args": [true]}]}]},
        {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "sounds/beep.wav", "loop": true}]}
       ]}]})");
  }
  void TearDown() override {
    Content::SetRoot(savedRoot);
    std::filesystem::remove_all(root);
  }
  void Write(const std::string& relative, const std::string& text) {
    auto p = std::filesystem::path(root) / relative;
    // An ofstream does not create missing folders, and "scenes" does not exist until this runs.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  std::string root, savedRoot;
};

TEST_F(UiData, APanelFromDataTakesTapsAndCallsItsBoundOperations) {
  UiFixture ui;
  SceneLoader::Install(ui.runtime);
  std::string error;
  // Stops the test on failure, since the lines below dereference what Find returns.
  ASSERT_TRUE(ui.runtime.LoadSceneNow("Panel", &error)) << error;

  auto* slider = ui.runtime.Find("Canvas/Speed")->GetComponent<Slider>();
  EXPECT_EQ(slider->value, 6);  // data values are kept within the range
  auto* speaker = ui.runtime.Find("Canvas/Speaker")->GetComponent<AudioSource>();
  ASSERT_NE(speaker->clip, nullptr);
  EXPECT_NEAR(speaker->clip->Length(), 0.5f, 1e-6f);

  // The first tap hits the button's centre. The second lands on the slider at x 100, 60 of its
  // 1000 pixels from the left edge.
  ui.Script(R"({"frame": 0, "pointer": "down", "x": 540, "y": 960}
{"frame": 1, "pointer": "up", "x": 540, "y": 960}
{"frame": 2, "pointer": "down", "x": 100, "y": 660}
{"frame": 3, "pointer": "up", "x": 100, "y": 660})");
  ui.Frames(5);
  EXPECT_TRUE(ui.runtime.Find("Canvas/Sound")->GetComponent<Toggle>()->isOn);
  // The text comes from the binding's fixed argument, not from the slider's value.
  EXPECT_EQ(ui.runtime.Find("Canvas/Label")->GetComponent<Text>()->text, "moved");
  // 6 % of the way through the range 2..6 is 2 + 4 * 0.06 = 2.24.
  EXPECT_NEAR(slider->value, 2 + 4 * 0.06f, 1e-4f);
}

}  // namespace
}  // namespace rt::test

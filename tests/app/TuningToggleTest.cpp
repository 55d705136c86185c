/*
 * Drives the tuning panel's toggle through the three ways to show it: the F1 key, the start option
 * and a three-finger hold. Each simulated frame calls the toggle first and then the runtime, and
 * the tests read the result from the panel's own active flag.
 */
#include "app/TuningToggle.h"

#include <gtest/gtest.h>

#include "game/tuning/GDPanel.h"
#include "runtime/core/Runtime.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputSystem.h"

namespace gridblast {
namespace {

// A level with a hidden tuning panel, and the input system that counts fingers.
class TuningToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = &runtime.CreateObject("TuningPanel");
    panel->AddComponent<GDPanel>();
    panel->SetActive(false);
  }
  // F1 counts as pressed in the first of the n frames only, like a single key press.
  void Frames(TuningToggle& toggle, int n, bool f1 = false) {
    for (int i = 0; i < n; ++i) {
      toggle.BeforeFrame(f1 && i == 0);
      runtime.Frame();
    }
  }
  // Fingers are numbered from 0, so pressing 3 after 2 sends the first two down again and adds the
  // third.
  void Fingers(int count, bool down) {
    for (int f = 0; f < count; ++f)
      rt::Input::InjectPointer(down ? rt::PointerPhase::Down : rt::PointerPhase::Up, {100.0f + 50 * f, 300},
                               f);
  }

  rt::Runtime runtime;
  // Declared after runtime, which it refers to, so it is destroyed first.
  rt::InputSystem input{runtime, false};
  rt::SceneObject* panel = nullptr;
};

TEST_F(TuningToggleTest, F1OpensAndClosesAndTheCloseButtonIsRespected) {
  TuningToggle toggle(runtime, false);
  Frames(toggle, 3);
  EXPECT_FALSE(panel->ActiveSelf()) << "hidden from players";
  Frames(toggle, 1, true);
  EXPECT_TRUE(panel->ActiveSelf());
  Frames(toggle, 1, true);
  EXPECT_FALSE(panel->ActiveSelf());
  Frames(toggle, 1, true);
  panel->SetActive(false);  // its own close button
  Frames(toggle, 3);
  EXPECT_FALSE(panel->ActiveSelf()) << "stays closed";
}

TEST_F(TuningToggleTest, OpenAtStartShowsTheLevelsPanel) {
  TuningToggle toggle(runtime, true);
  Frames(toggle, 1);
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(TuningToggleTest, ThreeFingersHeldForASecondToggleOncePerHold) {
  TuningToggle toggle(runtime, false);
  Fingers(2, true);
  Frames(toggle, 90);
  EXPECT_FALSE(panel->ActiveSelf()) << "two fingers are a drag and a tap";
  Fingers(3, true);
  Frames(toggle, 30);
  EXPECT_FALSE(panel->ActiveSelf()) << "half a second is not yet a hold";
  // 30 + 60 = 90 frames are 1.5 s at 60 frames a second, well past the hold.
  Frames(toggle, 60);
  EXPECT_TRUE(panel->ActiveSelf());
  Frames(toggle, 120);
  EXPECT_TRUE(panel->ActiveSelf()) << "once per hold";
  Fingers(3, false);
  // Lets the toggle see the fingers lifted, so the next press starts a new hold.
  Frames(toggle, 2);
  Fingers(3, true);
  Frames(toggle, 70);
  EXPECT_FALSE(panel->ActiveSelf()) << "a second hold closes it";
}

}  // namespace
}  // namespace gridblast

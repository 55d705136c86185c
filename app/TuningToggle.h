#pragma once

namespace rt {
class Runtime;
}

namespace gridblast {

// Opens and closes the designer's tuning panel of the level being played: F1, or three fingers held on
// the screen for a second (a phone has no F1). Players never come across it by accident.
class TuningToggle {
 public:
  static constexpr double kHoldSeconds = 1.0;

  // `openAtStart`: show the panel as soon as a level has one (--tuning).
  TuningToggle(rt::Runtime& runtime, bool openAtStart) : runtime_(runtime), open_(openAtStart) {}
  // Called before each frame with whether F1 was pressed at the last one.
  void BeforeFrame(bool keyPressed);

 private:
  rt::Runtime& runtime_;
  bool open_ = false;              // whether the panel should show; applied to every level's panel
  const void* shownIn_ = nullptr;  // the panel the wish was last applied to
  double heldSince_ = -1;          // real time when three fingers went down, -1 while not
  bool heldFired_ = false;         // the current hold has toggled already
};

}  // namespace gridblast

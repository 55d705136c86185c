/*
 * Steps a Runtime frame by frame and checks what the static Input queries answer and which events
 * OnEvent raises. Events come from a script, from Inject calls or from a recording played back,
 * and the tests expect the same frame timing from each. Input takes no system argument, so a test
 * builds a Runtime and then an InputSystem on it before asking anything. The last test needs the
 * systems of earlier tests to be gone again when their scopes end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputSystem.h"

namespace rt {
namespace {

// A parse error fails the test without stopping it, because EXPECT cannot return early; the error
// text then explains the wrong results that follow.
InputScript Script(const std::string& text) {
  InputScript s;
  std::string error;
  EXPECT_TRUE(s.Parse(text, "test", error)) << error;
  return s;
}

// Collects what the input step raised, frame by frame.
struct Listener {
  explicit Listener(InputSystem& input) {
    // The handler keeps the addresses of this listener and of the input, so a copied or moved
    // Listener would still collect into the old object. Frame() is read while the event is raised,
    // which tags each event with the frame it arrived in.
    input.OnEvent.Add([this, &input](const InputEvent& e) { seen.push_back({input.Frame(), e}); });
  }
  std::vector<std::pair<std::int64_t, InputEvent>> seen;
};

TEST(InputSystem, ScriptLineForFrameNArrivesInTheFrameWhereFrameCountIsNPlusOne) {
  Runtime runtime;
  InputSystem input(runtime);
  input.SetScript(Script(R"({"frame": 0, "key": "w", "down": true}
{"frame": 2, "key": "w", "down": false})"));
  std::vector<bool> held, pressed;
  for (int i = 0; i < 4; ++i) {
    runtime.Frame();
    EXPECT_EQ(input.Frame(), i);
    EXPECT_EQ(runtime.FrameCount(), std::uint64_t(i + 1));
    held.push_back(Input::GetKey("w"));
    pressed.push_back(Input::GetKeyDown("w"));
  }
  // The key goes down in frame 0 and up in frame 2, so it is held in frames 0 and 1, while
  // GetKeyDown is true in frame 0 alone.
  EXPECT_EQ(held, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(pressed, (std::vector<bool>{true, false, false, false}));
}

TEST(InputSystem, TouchCountIncludesTheFingerLiftedThisFrame) {
  Runtime runtime;
  InputSystem input(runtime);
  input.SetScript(Script(R"({"frame": 0, "pointer": "down", "x": 10, "y": 10, "finger": 0}
{"frame": 1, "pointer": "down", "x": 50, "y": 50, "finger": 1}
{"frame": 3, "pointer": "up", "x": 50, "y": 50, "finger": 1}
{"frame": 5, "pointer": "up", "x": 10, "y": 10, "finger": 0}
{"frame": 7, "pointer": "down", "x": 1, "y": 1, "finger": 0}
{"frame": 7, "pointer": "up", "x": 1, "y": 1, "finger": 0})"));
  std::vector<int> counts;
  for (int i = 0; i < 9; ++i) {
    runtime.Frame();
    counts.push_back(Input::TouchCount());
  }
  // Finger 0 is down from frame 0 to 5 and finger 1 from 1 to 3. Frame 3 still counts 2 because
  // the lifted finger stays in the count until the next frame. In frame 7 a finger goes down and
  // up at once and still counts as 1, so a very short tap is not lost.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 2, 2, 1, 1, 0, 1, 0}));
}

TEST(InputSystem, MovesWithinAFrameCollapseAndPositionsStayBetweenLines) {
  Runtime runtime;
  InputSystem input(runtime);
  Listener listener(input);
  input.SetScript(Script(R"({"frame": 0, "pointer": "move", "x": 5, "y": 5}
{"frame": 1, "pointer": "down", "x": 10, "y": 10}
{"frame": 1, "pointer": "move", "x": 20, "y": 10}
{"frame": 1, "pointer": "move", "x": 30, "y": 10}
{"frame": 3, "pointer": "move", "x": 40, "y": 12}
{"frame": 3, "pointer": "up", "x": 40, "y": 12}
{"frame": 3, "pointer": "up", "x": 40, "y": 12})"));
  runtime.Frame();
  EXPECT_EQ(Input::FingerPosition(0), Vec2(5, 5));  // a hover moves the pointer but is no event
  runtime.Frame();
  runtime.Frame();
  // Frame 2 has no script line, so the position left by the last move of frame 1 holds.
  EXPECT_EQ(Input::FingerPosition(0), Vec2(30, 10));
  EXPECT_TRUE(Input::FingerDown(0));
  runtime.Frame();
  using P = PointerPhase;
  // The moves to 20 and 30 in frame 1 become one event with the last position. The move in frame 3
  // still comes before the lift, and the second "up" adds nothing because the finger is no longer
  // down.
  std::vector<std::pair<std::int64_t, InputEvent>> want = {
      {1, InputEvent::Pointer(P::Down, {10, 10})},
      {1, InputEvent::Pointer(P::Move, {30, 10})},
      {3, InputEvent::Pointer(P::Move, {40, 12})},
      {3, InputEvent::Pointer(P::Up, {40, 12})},
  };
  EXPECT_EQ(listener.seen, want);
}

class Tapper : public Component {
 public:
  std::vector<int> framesWithTouch;

 protected:
  void OnUpdate() override {
    // Counted before injecting; the expected counts show that an injected event is not visible in
    // the frame that injects it.
    framesWithTouch.push_back(Input::TouchCount());
    if (Time() == 2) Input::InjectPointer(PointerPhase::Down, {100, 200}, 0);
    if (Time() == 3) Input::InjectPointer(PointerPhase::Up, {100, 200}, 0);
    // The capital is deliberate: the event is expected to arrive under the name "space".
    if (Time() == 4) Input::InjectKey("Space", true);
  }
  std::uint64_t Time() const;
};
std::uint64_t Tapper::Time() const {
  // FrameCount already includes the frame being run, so subtracting 1 gives the zero-based number
  // that InputSystem::Frame() uses. Before the first frame the unsigned result would wrap.
  return Object().Owner().FrameCount() - 1;
}

TEST(InputSystem, InjectedEventsArriveAtTheNextFrameLikeATouch) {
  Runtime runtime;
  InputSystem input(runtime);
  Listener listener(input);
  auto& tapper = runtime.CreateObject("bot").AddComponent<Tapper>();
  for (int i = 0; i < 7; ++i) runtime.Frame();
  // Components start at the frame after their creation: frame 0 is the first update.
  EXPECT_EQ(tapper.framesWithTouch, (std::vector<int>{0, 0, 0, 1, 1, 0, 0}));
  ASSERT_EQ(listener.seen.size(), 3u);
  EXPECT_EQ(listener.seen[0].first, 3);
  EXPECT_EQ(listener.seen[1].first, 4);
  EXPECT_EQ(listener.seen[2], (std::pair<std::int64_t, InputEvent>{5, InputEvent::Key("space", true)}));
}

TEST(InputSystem, KeysAndButtonsIgnoreRepeatsAndStrayReleases) {
  Runtime runtime;
  InputSystem input(runtime);
  Listener listener(input);
  // The first line releases a key that is not held and the third presses one that already is;
  // neither raises an event. Of the two axis values in frame 2 only the last, 1, is kept.
  input.SetScript(Script(R"({"frame": 0, "key": "left", "down": false}
{"frame": 0, "key": "left", "down": true}
{"frame": 1, "key": "left", "down": true}
{"frame": 1, "button": "a", "down": true}
{"frame": 2, "key": "left", "down": false}
{"frame": 2, "axis": "lefty", "value": 0.5}
{"frame": 2, "axis": "lefty", "value": 1})"));
  runtime.Frame();
  EXPECT_TRUE(Input::GetKeyDown("left"));
  runtime.Frame();
  EXPECT_FALSE(Input::GetKeyDown("left"));
  EXPECT_TRUE(Input::GetKey("left"));
  EXPECT_TRUE(Input::GetButtonDown("a"));
  runtime.Frame();
  EXPECT_TRUE(Input::GetKeyUp("left"));
  EXPECT_FALSE(Input::GetKey("left"));
  EXPECT_TRUE(Input::GetButton("a"));
  EXPECT_EQ(Input::LeftStick(), Vec2(0, 1));
  EXPECT_EQ(listener.seen.size(), 4u);  // left down, a down, left up, one collapsed axis value
}

TEST(InputSystem, ARecordingReplaysTheSameEventsInTheSameFrames) {
  auto path = std::filesystem::temp_directory_path() / "gridblast-input-record-test.jsonl";
  std::vector<std::pair<std::int64_t, InputEvent>> live, replayed;
  {
    Runtime runtime;
    InputSystem input(runtime);
    Listener listener(input);
    std::string error;
    ASSERT_TRUE(input.StartRecording(path.string(), error)) << error;
    runtime.Frame();
    // Injected after frame 0 has run, so it arrives in frame 1. The next three events arrive in
    // frame 2, none in frame 3, and the last two in frame 4. The fractions .25 and .5 are exact in
    // binary, so the replay can be compared for equality.
    input.Inject(InputEvent::Pointer(PointerPhase::Down, {540.25f, 1200}, 0));
    runtime.Frame();
    input.Inject(InputEvent::Pointer(PointerPhase::Move, {600, 1100.5f}, 0));
    input.Inject(InputEvent::Pointer(PointerPhase::Down, {10, 10}, 1));
    input.Inject(InputEvent::Key("space", true));
    runtime.Frame();
    runtime.Frame();
    input.Inject(InputEvent::Pointer(PointerPhase::Up, {600, 1100.5f}, 0));
    input.Inject(InputEvent::Text("7"));
    runtime.Frame();
    live = listener.seen;
  }
  {
    Runtime runtime;
    InputSystem input(runtime);
    Listener listener(input);
    std::string error;
    ASSERT_TRUE(input.LoadScript(path.string(), error)) << error;
    for (int i = 0; i < 5; ++i) runtime.Frame();
    replayed = listener.seen;
  }
  std::filesystem::remove(path);
  // Keeps the comparison below from passing on two empty lists.
  EXPECT_EQ(live.size(), 6u);
  EXPECT_EQ(replayed, live);
}

TEST(InputSystem, RecordToAnUnwritablePathFails) {
  Runtime runtime;
  InputSystem input(runtime);
  std::string error;
  EXPECT_FALSE(input.StartRecording("/nonexistent/dir/rec.jsonl", error));
  EXPECT_EQ(error, "/nonexistent/dir/rec.jsonl: cannot open the record file for writing");
}

// A recording whose writes fail (a full disk) ends with one error line and says so when stopped.
TEST(InputSystem, ARecordingThatCannotBeWrittenFailsOnce) {
  // On Linux this device opens normally but each write to it fails with "no space left", so
  // StartRecording succeeds and the failure only shows later.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::vector<std::string> errors;
  int id = log::AddListener([&](log::Level level, const std::string& line) {
    if (level == log::Level::Error) errors.push_back(line);
  });
  // Starts as true so that only the result of StopRecording can satisfy the check below.
  bool stopped = true;
  {
    Runtime runtime;
    InputSystem input(runtime);
    std::string error;
    ASSERT_TRUE(input.StartRecording("/dev/full", error)) << error;
    for (int i = 0; i < 5; ++i) {
      // Alternates press and release, since a repeated press would be ignored and leave nothing to
      // record.
      input.Inject(InputEvent::Key("space", i % 2 == 0));
      runtime.Frame();
    }
    stopped = input.StopRecording();
  }
  // Removed after the system is gone, so an error logged during its destruction would be counted
  // too, and before the vector that the listener writes to goes away.
  log::RemoveListener(id);
  EXPECT_FALSE(stopped);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/dev/full: cannot write the recording"), std::string::npos) << errors[0];
}

TEST(InputSystem, WithoutASystemQueriesAnswerNothing) {
  EXPECT_EQ(InputSystem::Current(), nullptr);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetKey("space"));
  Input::InjectKey("space", true);  // dropped, no crash
}

}  // namespace
}  // namespace rt

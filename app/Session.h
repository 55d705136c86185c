#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/FrameStats.h"
#include "app/Options.h"
#include "runtime/core/Runtime.h"

namespace rt {
class AudioSystem;
class EventSystem;
class InputSystem;
class PhysicsWorld;
class Renderer;
class UiRenderer;
class Window;
}  // namespace rt

namespace gridblast {

class Bot;
class DebugOverlay;
class RoundLog;
class RunObserver;
class TraceWriter;
class TuningToggle;

// One run of the game: the runtime with every backend (window and GPU, or their headless twins),
// saves and analytics in the data directory, the first scene, and the frame loop.
class Session {
 public:
  // Frames last exactly 1/60 s headless and in screenshot runs, else the wall-clock time between
  // frames; `liveClock` (seconds, rising) stands in for the wall clock and makes even a headless
  // session take its frame times from it, as a window would (tests play a window's timing with it).
  explicit Session(const Options& options, std::function<double()> liveClock = {});
  ~Session();

  // Sets everything up and loads the first scene; false (after one error line) when that fails.
  bool Start();
  // Runs frames until the window closes, --frames is reached, the round ends with --until-round-end or
  // the last level is won with --until-campaign-end.
  // Returns the exit code.
  int Run();
  // One frame; false once the run is over (as Run decides).
  bool Step();

  rt::Runtime& Runtime() { return runtime_; }
  const RunObserver& Observer() const { return *observer_; }
  long Frames() const { return frame_; }
  const FrameStats& Stats() const { return stats_; }

 private:
  bool LoadFirstScene();
  // After the last frame: closes the trace and rounds files, writes the report, screenshot and
  // stats; returns the exit code.
  int Finish();
  bool Finished() const;

  Options options_;
  rt::Runtime runtime_;
  std::unique_ptr<rt::Window> window_;
  std::unique_ptr<rt::PhysicsWorld> physics_;
  std::unique_ptr<rt::InputSystem> input_;
  std::unique_ptr<rt::EventSystem> events_;
  std::unique_ptr<rt::AudioSystem> audio_;
  std::unique_ptr<rt::Renderer> renderer_;
  std::unique_ptr<rt::UiRenderer> ui_;
  std::unique_ptr<RunObserver> observer_;
  std::unique_ptr<RoundLog> rounds_;  // with --rounds or --until-campaign-end
  std::unique_ptr<TraceWriter> trace_;
  std::unique_ptr<Bot> bot_;
  std::unique_ptr<DebugOverlay> overlay_;
  std::unique_ptr<TuningToggle> tuning_;
  FrameStats stats_;
  long frame_ = 0;
  std::function<double()> liveClock_;
  double lastTick_ = 0;
};

}  // namespace gridblast

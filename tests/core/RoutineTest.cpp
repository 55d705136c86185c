/*
 * Runs coroutines that belong to a component and checks when they advance, pause and end. Starting
 * one runs it up to its first wait, and later frames resume it once its wait is over. Game-time
 * waits follow the time scale, while frame waits and real-time waits do not. Destroying or
 * deactivating the object ends its routines, but disabling only the component leaves them running.
 */
#include <gtest/gtest.h>

#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"

using Log = std::vector<std::string>;

namespace {

class Runner : public rt::Component {
 public:
  Log log;
  int frames = 0;
  bool childDone = false;

  // Has no end of its own. The counter goes up once at the start and then once per frame.
  rt::Routine EveryFrame() {
    for (;;) {
      ++frames;
      co_await rt::NextFrame{};
    }
  }
  rt::Routine Seconds(double s) {
    log.push_back("before");
    co_await rt::WaitSeconds{s};
    log.push_back("after");
  }
  rt::Routine Realtime(double s) {
    co_await rt::WaitRealtime{s};
    log.push_back("real");
  }
  rt::Routine Child() {
    log.push_back("child start");
    co_await rt::NextFrame{};
    log.push_back("child end");
  }
  rt::Routine Parent() {
    log.push_back("parent start");
    // The child's first part runs at once, and the parent goes on only after the child has
    // finished.
    co_await Child();
    log.push_back("parent end");
  }
  rt::Routine Immediate() {
    log.push_back("ran");
    co_return;
  }
  rt::Routine DeactivateSelf() {
    co_await rt::NextFrame{};
    log.push_back("deactivating");
    // Deactivating ends this object's routines, but the one making the call is still executing, so
    // it goes on to its next wait.
    Object().SetActive(false);
    log.push_back("still running until the next wait");
    co_await rt::NextFrame{};
    log.push_back("never");
  }
};

struct RoutineTest : ::testing::Test {
  rt::Runtime runtime;
  Runner* runner = nullptr;
  // The runtime owns the component. This pointer is valid only until the object is destroyed.
  void SetUp() override { runner = &runtime.CreateObject("R").AddComponent<Runner>(); }
};

TEST_F(RoutineTest, StartRunsToFirstWaitAtOnce) {
  runner->StartRoutine(runner->Seconds(1));
  EXPECT_EQ(runner->log, (Log{"before"}));
  runner->StartRoutine(runner->Immediate());
  EXPECT_EQ(runner->log, (Log{"before", "ran"}));
}

TEST_F(RoutineTest, FrozenTimeKeepsFrameWaitsAndStopsSecondWaits) {
  runner->StartRoutine(runner->EveryFrame());
  runner->StartRoutine(runner->Seconds(0.1));
  runner->StartRoutine(runner->Realtime(0.1));
  runtime.SetTimeScale(0);
  for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60);
  // One count from the start plus 30 frames. The same frames cover 0.5 s of real time, enough for
  // the 0.1 s wait.
  EXPECT_EQ(runner->frames, 31);
  EXPECT_EQ(runner->log, (Log{"before", "real"})) << "real-time waits go on, game-time waits stop";
  runtime.SetTimeScale(1);
  // Six frames of 1/60 s make up the 0.1 s of game time that did not pass while time stood still.
  for (int i = 0; i < 6; ++i) runtime.Frame(1.0f / 60);
  EXPECT_EQ(runner->log, (Log{"before", "real", "after"}));
}

TEST_F(RoutineTest, WaitSecondsEndsAtTheFirstFrameReachingTheTime) {
  runner->StartRoutine(runner->Seconds(0.5));
  int frames = 0;
  // The log has two entries once the wait is over. The limit of 100 keeps a wait that does not end
  // from hanging the test.
  while (runner->log.size() < 2 && frames < 100) {
    runtime.Frame(0.1f);
    ++frames;
  }
  // Five steps of 0.1 s reach 0.5 s, and the routine resumes in that same frame, not the one
  // after.
  EXPECT_EQ(frames, 5);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
  runner->StartRoutine(runner->Parent());
  EXPECT_EQ(runner->log, (Log{"parent start", "child start"}));
  runtime.Frame();
  // The parent continues in the frame in which the child ends, without losing one.
  EXPECT_EQ(runner->log, (Log{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
  auto handle = runner->StartRoutine(runner->EveryFrame());
  runtime.Frame();
  EXPECT_TRUE(handle.Running());
  runtime.Destroy(runner->Object());
  runtime.Frame();
  EXPECT_FALSE(handle.Running());
  EXPECT_EQ(runtime.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
  runner->StartRoutine(runner->EveryFrame());
  runner->SetEnabled(false);
  runtime.Frame();
  runtime.Frame();
  // One count from the start and one for each of the two frames.
  EXPECT_EQ(runner->frames, 3);
}

TEST_F(RoutineTest, DeactivatingFromInsideEndsTheRoutineAtItsNextWait) {
  auto handle = runner->StartRoutine(runner->DeactivateSelf());
  runtime.Frame();
  EXPECT_EQ(runner->log, (Log{"deactivating", "still running until the next wait"}));
  EXPECT_FALSE(handle.Running());
  // Activating the object again does not bring the ended routine back.
  runner->Object().SetActive(true);
  runtime.Frame();
  runtime.Frame();
  EXPECT_EQ(runner->log.size(), 2u);
}

TEST_F(RoutineTest, StopEndsARoutineAndLeavesOthers) {
  auto a = runner->StartRoutine(runner->EveryFrame());
  runner->StartRoutine(runner->Seconds(10));
  a.Stop();
  runtime.Frame();
  // The single count comes from the start, before the stop.
  EXPECT_EQ(runner->frames, 1);
  EXPECT_EQ(runtime.RoutineCount(), 1u);
}

TEST_F(RoutineTest, InactiveObjectStartsNoRoutine) {
  runner->Object().SetActive(false);
  auto h = runner->StartRoutine(runner->Immediate());
  EXPECT_FALSE(h.Running());
  // Not even the part before the first wait ran: calling the coroutine function only creates it,
  // and StartRoutine is what runs it.
  EXPECT_TRUE(runner->log.empty());
}

}  // namespace

/*
 * Links coroutines into chains that the runtime resumes through one RoutineState. Awaiting a
 * routine starts the child at once and gives it the parent's state; a wait at any depth records
 * its own coroutine as the leaf, and a child that ends hands control straight back to its parent.
 */
#include "runtime/core/Routine.h"

#include <exception>

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"

namespace rt {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->leaf = p.continuation;
    return p.continuation;
  }
  // The root has no continuation: control returns to the resume() call, and Runtime::Resume then
  // finds the root done.
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error("routine failed: {}", e.what());
  } catch (...) {
    log::Error("routine failed");
  }
  std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  handle_.promise().state = parent.promise().state;
  handle_.promise().continuation = parent;
  return handle_;
}

namespace {
void Wait(Routine::Handle h, WaitKind kind, double until) {
  RoutineState* s = h.promise().state;
  s->leaf = h;
  s->wait = kind;
  s->until = until;
  // ResumeRoutines skips the routine until the frame count passes this one, so even WaitSeconds{0}
  // waits for a later frame.
  s->waitFrame = Runtime::Current().FrameCount();
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  Wait(h, WaitKind::Frame, 0);
}
void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  Wait(h, WaitKind::GameSeconds, Runtime::Current().GameTime() + seconds);
}
void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
  Wait(h, WaitKind::RealSeconds, Runtime::Current().RealTime() + seconds);
}

void KillRoutine(RoutineState& s) {
  if (s.finished) return;
  s.killed = true;
  if (s.running) return;  // the scheduler destroys it once it suspends
  // Set before destroy(), so a destructor in the coroutine's frame that calls Stop finds nothing
  // left to do.
  s.finished = true;
  if (s.root) s.root.destroy();
  s.root = {};
}

bool RoutineHandle::Running() const {
  auto s = state_.lock();
  return s && !s->finished && !s->killed;
}

void RoutineHandle::Stop() {
  if (auto s = state_.lock()) KillRoutine(*s);
}

}  // namespace rt

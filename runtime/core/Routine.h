#pragma once
#include <cstdint>
#include <memory>

#include "runtime/core/Coroutine.h"

namespace rt {

class Component;
struct RoutineState;

// A routine: a C++20 coroutine owned by a component. Inside one:
//   co_await NextFrame{};        resume at the next frame (also while game time is frozen)
//   co_await WaitSeconds{t};     resume once t seconds of game time have passed
//   co_await WaitRealtime{t};    resume once t seconds of real time have passed
//   co_await OtherRoutine();     run another routine to its end
// Start one with Component::StartRoutine(Member()): it runs at once up to its first wait. Write routines
// as member functions or take what they need as parameters; a capturing lambda dies before its routine.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it to its end before the awaiting routine goes on.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

enum class WaitKind { None, Frame, GameSeconds, RealSeconds };

// The scheduler's record of one started routine and its chain of awaited routines.
struct RoutineState {
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // the innermost suspended coroutine, resumed next
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::uint64_t waitFrame = 0;
  Component* owner = nullptr;
  bool running = false;
  bool finished = false;
  bool killed = false;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Lets its holder stop a routine later; answers whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool Running() const;
  void Stop();

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace rt

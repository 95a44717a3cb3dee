// Coroutines that wait across frames and end with their owner.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "base/handle.h"

/// The result type of a function that waits:
///
///     Routine Banner::Flash(int times) {
///       for (int i = 0; i < times; ++i) {
///         Toggle();
///         co_await Wait::Seconds(0.2f);
///       }
///     }
///
/// Nothing runs until it is started, or awaited by another routine. It outlives the call that made it, so take
/// parameters by value, and never write one as a lambda with captures.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::exception_ptr exception;
  };
  using Frame = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  ~Routine();

  bool await_ready() const noexcept { return false; }
  void await_suspend(Frame) const;
  void await_resume() const;

 private:
  friend class RunningRoutine;
  explicit Routine(Frame frame) : frame_(frame) {}

  Frame frame_;
};

/// What a routine can `co_await`, besides another routine.
struct Wait {
  static Wait NextFrame();
  /// After this frame has been drawn.
  static Wait EndOfFrame();
  /// Of scaled time; at least one frame.
  static Wait Seconds(float seconds);
  static Wait RealSeconds(float seconds);
  /// Tested at once and then every frame.
  static Wait Until(std::function<bool()> condition);

  bool await_ready() const { return testAtOnce && isOver(); }
  void await_suspend(Routine::Frame);
  void await_resume() const noexcept {}

  std::function<bool()> isOver;
  bool testAtOnce = false;
  bool endOfFrame = false;
};

enum class RoutineId : std::uint64_t { None };

namespace Routines {

/// Runs the routine up to its first wait. It ends with `owner`, or, without one, when it is done.
RoutineId Start(Routine routine, const Object* owner = nullptr);
/// A routine may stop itself: it then ends at its next wait.
void Stop(RoutineId id);
void StopAll(const Object& owner);
bool IsRunning(RoutineId id);

}  // namespace Routines

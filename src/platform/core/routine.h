#pragma once
// Resumable routines on C++20 coroutines. A behaviour's member returns Routine and co_awaits
// Wait(seconds) (game time: stands still at time scale 0) or NextFrame().

#include <coroutine>
#include <exception>
#include <utility>

namespace furrow {

class Routine {
 public:
  struct promise_type {
    /// Game time at which to resume; negative means at the next routine phase.
    double wakeAt = -1.0;
    /// Seconds asked for by the last Wait, until the scheduler turns them into wakeAt.
    double waitFor = -1.0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_{};
};

/// Suspends the routine for `seconds` of game time.
struct Wait {
  double seconds;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().waitFor = seconds; }
  void await_resume() const noexcept {}
};

/// Suspends the routine until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wakeAt = -1.0; }
  void await_resume() const noexcept {}
};

}  // namespace furrow

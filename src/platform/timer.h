// Timers, all driven by one clock. The clock is the real one in the game; tests and the fast
// headless run use a virtual one, where advancing it fires every due tick in time order.
// Ticks never overlap: a timer never fires while its own handler runs. They fire inside nested
// modal loops, and not during the blocking pause; a late timer fires once, with no burst.
#pragma once

#include <cstdint>
#include <functional>

namespace ui {

class Timer {
 public:
  Timer(int intervalMs, bool enabled);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int interval() const { return interval_; }
  // Changing the interval restarts the timer; setting the one it has changes nothing.
  void setInterval(int ms);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

  std::function<void()> OnTimer;

 private:
  friend class Clock;
  int interval_;
  bool enabled_;
  bool running_ = false;
  std::int64_t due_ = 0;
  std::uint64_t order_;
};

class Clock {
 public:
  // Milliseconds since the clock started.
  static std::int64_t Now();
  // Switches to the virtual clock (starting at 0) or back to the real one.
  static void UseVirtual(bool on);
  static bool IsVirtual();
  // Virtual clock: lets ms pass, firing every due tick in time order.
  static void Advance(std::int64_t ms);
  // Lets ms pass without firing anything (the blocking pause on the virtual clock).
  static void Skip(std::int64_t ms);
  // Fires the timers that are due now (the real clock's wake-up).
  static void FireDue();
  // Stops every timer for good: the program is ending (the main window has closed).
  // UseVirtual starts the clock afresh.
  static void Halt();

 private:
  friend class Timer;
  static void Reschedule();
  static Timer* NextDue(std::int64_t limit);
  static void Fire(Timer* t);
};

}  // namespace ui

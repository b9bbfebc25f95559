// Timers, all driven by one clock of game time. Game time is stepped: a timer fires when game time
// reaches its due tick and is due again one interval later, whatever the real clock did meanwhile,
// so what the game does depends on game time and the player's inputs only, and a run can be
// replayed exactly. The pacing says how fast game time runs: only by hand (tests and drivers), N
// times the real clock (the message loop's wake-ups move it on; --speed N), or as fast as the
// machine goes, with the loop's other work (painting, input) once per screen frame (--fast).
//
// - Due ticks fire in time order, ties in creation order.
// - A timer never fires while its own handler runs; the others fire inside nested modal loops.
// - Nothing fires during the blocking pause (Skip); a timer that came due meanwhile fires once
//   afterwards (at the end of the input that paused), with no burst.
// - When the message loop was held up (a suspended machine, a dragged window), game time goes on by
//   no more than lets each timer fire once; the rest of the held time is dropped, not caught up.
// - While the clock is paused (the player's pause) game time stands still and nothing fires; it goes
//   on from where it stood, and the real time the pause lasted is not caught up.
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
  // Its handler runs now (the timer does not fire again until it has returned).
  bool running() const { return running_; }

  std::function<void()> OnTimer;

  // Keeps the timer's interval, state and handler as they are now; restart returns it there, due
  // one interval from now when enabled, as if it were made now (its window starts again).
  void keepStart();
  void restart();

 private:
  friend class Clock;
  friend struct DueFirst;
  int interval_;
  bool enabled_;
  bool running_ = false;
  std::int64_t due_ = 0;
  std::uint64_t order_;
  int startInterval_;
  bool startEnabled_;
  std::function<void()> startHandler_;
};

enum class Pacing {
  Manual,  // game time moves only by Advance (tests, and the drivers of replays and the autoplay)
  Paced,   // N times the real clock
  Fast,    // as fast as the machine goes
};

class Clock {
 public:
  // Game time per real time when paced, from a quarter of real time to a thousand times it, in
  // steps of a thousandth.
  static constexpr double kSlowestSpeed = 0.25;
  static constexpr double kFastestSpeed = 1000;
  static constexpr std::int64_t kForever = INT64_MAX;

  // Game time in milliseconds since the clock started.
  static std::int64_t Now();

  // Starts game time afresh at 0 with a pacing, not paused; speed (kSlowestSpeed to kFastestSpeed,
  // kept to a thousandth) is game time per real time when paced. Every enabled timer is due one
  // interval from now.
  static void Start(Pacing pacing, double speed = 1);
  static Pacing pacing();
  static double speed();

  // The player's pause: while paused, game time stands still and no timer fires, whatever the
  // pacing; Advance and Pace let no time pass. Unpaused, game time goes on from where it stood.
  static void SetPaused(bool on);
  static bool Paused();

  // Lets ms of game time pass, firing every due tick in time order.
  static void Advance(std::int64_t ms);
  // Fires the timers that are due now (they came due during a blocking pause).
  static void CatchUp() { Advance(0); }
  // Lets ms of game time pass without firing anything (the blocking pause).
  static void Skip(std::int64_t ms);
  // The real time, in microseconds, that a blocking pause of ms game time holds the thread:
  // ms / speed when paced, none otherwise.
  static std::int64_t RealMicrosFor(std::int64_t ms);

  // Paced and fast: lets game time run as far as the pacing allows now, and never past limit;
  // for at most one screen frame of real time, so that the loop's other work goes on.
  static void Pace(std::int64_t limit = kForever);
  // Paced: the real time, in microseconds, until game time may reach `at` (0 when it may now).
  static std::int64_t RealMicrosUntil(std::int64_t at);
  // The first tick due from now on, or kForever when no timer runs.
  static std::int64_t NextDue();

  // Stops every timer for good, and game time with them: the program is ending (the main window
  // has closed).
  static void Halt();
  static bool Halted();
  // The program starts again in the same process (the autoplay after an ending): the timers fire
  // again, and game time goes on from where it stood, not paused.
  static void Resume();

  // A driver (a replay, the autoplay) paces game time itself: the message loop's wake-ups stop.
  static void SetDriven(bool on);
  // Arms the message loop's wake-up for the timers' next tick: before a nested modal loop opens
  // inside a handler that the wake-up itself runs.
  static void Rearm();

  // The real clock, in nanoseconds from some fixed start (the steady clock, or a test's stand-in).
  static std::int64_t RealNanos();
  // Holds the thread for a while of real time (a paced run's waits and blocking pauses).
  static void SleepReal(std::int64_t micros);

  // Tests: the real clock, in nanoseconds, and the waits on it come from here instead (none: the
  // steady clock and the thread's own sleep).
  static void UseRealClock(std::function<std::int64_t()> nanos,
                           std::function<void(std::int64_t)> sleepMicros);

 private:
  friend class Timer;
  static void Reschedule();
  // Takes a timer out of the firing order before its due tick, interval or state changes, and
  // puts it back (if it may fire) after.
  static void Unqueue(Timer* t);
  static void Queue(Timer* t);
  static Timer* NextToFire(std::int64_t limit);
  static void Fire(Timer* t);
  static std::int64_t PacedTarget();
};

}  // namespace ui

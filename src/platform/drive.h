// A run driven by a program instead of the player at the desk: the replay of a recorded run, or the
// autoplay. The driver says what to do next and at which game time; the run lets game time pass up
// to it, paced as the clock's pacing says (as fast as the machine goes without windows), and does
// it. Modal windows and message boxes run the same way inside, until they close. While a driver
// runs, the desk's own mouse, keys and close requests are not taken.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace ui {

struct DriverStep {
  std::int64_t at = 0;        // game time, not before now
  std::function<void()> act;  // gives inputs through the components' hooks
};

class Driver {
 public:
  virtual ~Driver() = default;
  // The next step. Asked again when the run got somewhere else before the step's time (the game
  // itself closed a window). Nothing: the driver has no more, and the run ends where it stands.
  virtual std::optional<DriverStep> next() = 0;
};

// Hands the run to a driver (none: back to the desk). Headless: no window is painted, and the
// toolkit's queues are emptied only now and then.
void SetDriver(Driver* driver, bool headless);
bool Driven();
bool DrivenWithoutWindows();

// Runs the driver's steps until done() holds or the driver has no more.
void RunDriven(const std::function<bool()>& done);

// The driver had no more before the run ended.
bool DriverRanOut();

// Whether a window asked to repaint at once does so: never in a headless run, and at most once per
// screen frame as fast as the machine goes; otherwise it is only marked for the next paint.
bool RepaintNow();

}  // namespace ui

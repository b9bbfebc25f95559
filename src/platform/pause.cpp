/*
 * Sleeps the real time worked out for ms, then skips the clock by ms.
 */
#include "platform/pause.h"

#include "platform/timer.h"

namespace ui {

void Pause(int ms) {
  Clock::SleepReal(Clock::RealMicrosFor(ms));
  Clock::Skip(ms);
}

}  // namespace ui

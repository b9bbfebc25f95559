#include "platform/pause.h"

#include <QThread>

#include "platform/timer.h"

namespace ui {

void Pause(int ms) {
  if (const std::int64_t real = Clock::RealMicrosFor(ms); real > 0)
    QThread::usleep(static_cast<unsigned long>(real));
  Clock::Skip(ms);
}

}  // namespace ui

#include "platform/pause.h"

#include <QThread>

#include "platform/timer.h"

namespace ui {

void Pause(int ms) {
  if (Clock::IsVirtual()) {
    Clock::Skip(ms);
    return;
  }
  QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace ui

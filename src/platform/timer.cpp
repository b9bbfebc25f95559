#include "platform/timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/dialogs.h"

namespace ui {
namespace {

struct Scheduler {
  std::vector<Timer*> timers;
  std::uint64_t nextOrder = 0;
  bool virtualClock = false;
  bool halted = false;
  std::int64_t virtualNow = 0;
  QElapsedTimer realClock;
  QTimer* wake = nullptr;

  Scheduler() { realClock.start(); }
};

Scheduler& S() {
  static Scheduler s;
  return s;
}

bool Alive(Timer* t) { return std::find(S().timers.begin(), S().timers.end(), t) != S().timers.end(); }

}  // namespace

Timer::Timer(int intervalMs, bool enabled) : interval_(intervalMs), enabled_(false), order_(S().nextOrder++) {
  S().timers.push_back(this);
  setEnabled(enabled);
}

Timer::~Timer() {
  auto& v = S().timers;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  Clock::Reschedule();
}

void Timer::setInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  if (enabled_) due_ = Clock::Now() + interval_;
  Clock::Reschedule();
}

void Timer::setEnabled(bool on) {
  if (on && !enabled_) due_ = Clock::Now() + interval_;
  enabled_ = on;
  Clock::Reschedule();
}

std::int64_t Clock::Now() { return S().virtualClock ? S().virtualNow : S().realClock.elapsed(); }

void Clock::UseVirtual(bool on) {
  S().virtualClock = on;
  S().virtualNow = 0;
  S().halted = false;
  for (Timer* t : S().timers)
    if (t->enabled_) t->due_ = Now() + t->interval_;
  Reschedule();
}

bool Clock::IsVirtual() { return S().virtualClock; }

// The enabled timer due first by the limit (ties in creation order); a running one waits.
Timer* Clock::NextDue(std::int64_t limit) {
  Timer* best = nullptr;
  if (S().halted) return nullptr;
  for (Timer* t : S().timers) {
    if (!t->enabled_ || t->running_ || t->interval_ <= 0 || t->due_ > limit) continue;
    if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->order_ < best->order_)) best = t;
  }
  return best;
}

void Clock::Fire(Timer* t) {
  t->due_ = Now() + t->interval_;
  t->running_ = true;
  if (t->OnTimer) Guard(t->OnTimer);
  if (Alive(t)) t->running_ = false;
}

void Clock::FireDue() {
  // Each timer fires at most once per wake-up: a late timer does not catch up.
  const std::int64_t now = Now();
  std::vector<Timer*> fired;
  while (Timer* t = NextDue(now)) {
    if (std::find(fired.begin(), fired.end(), t) != fired.end()) break;
    fired.push_back(t);
    Fire(t);
  }
  Reschedule();
}

void Clock::Advance(std::int64_t ms) {
  const std::int64_t target = S().virtualNow + ms;
  while (Timer* t = NextDue(target)) {
    S().virtualNow = std::max(S().virtualNow, t->due_);
    Fire(t);
  }
  S().virtualNow = std::max(S().virtualNow, target);
}

void Clock::Halt() {
  S().halted = true;
  Reschedule();
}

void Clock::Skip(std::int64_t ms) { S().virtualNow += ms; }

void Clock::Reschedule() {
  Scheduler& s = S();
  if (s.virtualClock || s.halted || !QCoreApplication::instance()) {
    if (s.wake) s.wake->stop();
    return;
  }
  if (!s.wake) {
    s.wake = new QTimer(QCoreApplication::instance());
    s.wake->setSingleShot(true);
    s.wake->setTimerType(Qt::PreciseTimer);
    QObject::connect(s.wake, &QTimer::timeout, [] { Clock::FireDue(); });
  }
  std::int64_t first = -1;
  for (Timer* t : s.timers) {
    if (!t->enabled_ || t->running_ || t->interval_ <= 0) continue;
    if (first < 0 || t->due_ < first) first = t->due_;
  }
  if (first < 0) {
    s.wake->stop();
    return;
  }
  const std::int64_t wait = std::max<std::int64_t>(0, first - Now());
  s.wake->start(static_cast<int>(std::min<std::int64_t>(wait, 1 << 30)));
}

}  // namespace ui

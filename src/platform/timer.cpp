#include "platform/timer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/dialogs.h"

namespace ui {

// The timers that may fire, the next first: due tick, then creation order.
struct DueFirst {
  bool operator()(const Timer* a, const Timer* b) const;
};

namespace {

// A screen frame: paced and fast runs give the message loop its turn (painting, input) this often.
constexpr std::int64_t kFrameNanos = 16'000'000;
// As fast as the machine goes, game time moves in steps of this much, and the real clock is read
// between them.
constexpr std::int64_t kFastStepMs = 1000;
// A paced run that finds game time this far behind the real clock (in real time) was held up.
constexpr std::int64_t kHeldMs = 250;

// The speed is held in thousandths: game time per 1000 units of real time.
constexpr std::int64_t kSpeedUnit = 1000;
constexpr std::int64_t kMicrosPerMs = 1000;
constexpr std::int64_t kNanosPerMs = 1'000'000;

// a * b / c, truncated, for a >= 0 and b, c > 0, without the overflow of a * b: the real clock's
// nanoseconds times a speed of a million thousandths outgrow 64 bits after some hours.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) { return a / c * b + a % c * b / c; }

struct Scheduler {
  std::vector<Timer*> timers;
  // The enabled timers with an interval, in firing order: the next tick is the first one's whose
  // handler is not running (those that run lie where their next tick puts them, and are passed
  // over), found without looking at the others. A timer leaves it before its state or interval
  // changes and comes back after; one that fires moves on to its next tick's place (a handful of
  // timers, so a vector, which allocates nothing once it has grown).
  std::vector<Timer*> queue;
  // The timers whose handlers run now, innermost last; one destroyed meanwhile is left as none.
  std::vector<Timer*> firing;
  std::uint64_t nextOrder = 0;
  Pacing pacing = Pacing::Manual;
  std::int64_t speed = kSpeedUnit;  // thousandths
  bool driven = false;
  bool halted = false;
  bool paused = false;
  std::int64_t now = 0;
  // Paced: game time anchorGame was reached at real time anchorReal (nanoseconds).
  std::int64_t anchorGame = 0;
  std::int64_t anchorReal = 0;
  std::function<std::int64_t()> realClock;
  std::function<void(std::int64_t)> realSleep;
  QTimer* wake = nullptr;
};

Scheduler& S() {
  static Scheduler s;
  return s;
}

void Anchor() {
  S().anchorGame = S().now;
  S().anchorReal = Clock::RealNanos();
}

bool Ticking(const Timer* t) { return t->enabled() && t->interval() > 0; }

}  // namespace

bool DueFirst::operator()(const Timer* a, const Timer* b) const {
  return a->due_ != b->due_ ? a->due_ < b->due_ : a->order_ < b->order_;
}

void Clock::Unqueue(Timer* t) {
  auto& q = S().queue;
  const auto at = std::lower_bound(q.begin(), q.end(), t, DueFirst{});
  if (at != q.end() && *at == t) q.erase(at);
}

void Clock::Queue(Timer* t) {
  if (!Ticking(t)) return;
  auto& q = S().queue;
  q.insert(std::upper_bound(q.begin(), q.end(), t, DueFirst{}), t);
}

namespace {

// The first timer of the firing order whose handler is not running.
std::vector<Timer*>::iterator FirstWaiting(std::vector<Timer*>& q) {
  auto at = q.begin();
  while (at != q.end() && (*at)->running()) ++at;
  return at;
}

}  // namespace

Timer::Timer(int intervalMs, bool enabled)
    : interval_(intervalMs),
      enabled_(false),
      order_(S().nextOrder++),
      startInterval_(intervalMs),
      startEnabled_(enabled) {
  S().timers.push_back(this);
  setEnabled(enabled);
}

Timer::~Timer() {
  Clock::Unqueue(this);
  for (Timer*& f : S().firing)
    if (f == this) f = nullptr;
  auto& v = S().timers;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  Clock::Reschedule();
}

void Timer::keepStart() {
  startInterval_ = interval_;
  startEnabled_ = enabled_;
  startHandler_ = OnTimer;
}

void Timer::restart() {
  Clock::Unqueue(this);
  interval_ = startInterval_;
  enabled_ = startEnabled_;
  running_ = false;
  if (enabled_) due_ = Clock::Now() + interval_;
  OnTimer = startHandler_;
  Clock::Queue(this);
  Clock::Reschedule();
}

void Timer::setInterval(int ms) {
  if (ms == interval_) return;
  Clock::Unqueue(this);
  interval_ = ms;
  if (enabled_) due_ = Clock::Now() + interval_;
  Clock::Queue(this);
  Clock::Reschedule();
}

void Timer::setEnabled(bool on) {
  Clock::Unqueue(this);
  if (on && !enabled_) due_ = Clock::Now() + interval_;
  enabled_ = on;
  Clock::Queue(this);
  Clock::Reschedule();
}

std::int64_t Clock::Now() { return S().now; }

std::int64_t Clock::RealNanos() {
  if (S().realClock) return S().realClock();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Clock::Start(Pacing pacing, double speed) {
  Scheduler& s = S();
  s.pacing = pacing;
  const auto thousandths = [](double v) { return static_cast<std::int64_t>(std::llround(v * kSpeedUnit)); };
  s.speed = std::clamp(thousandths(speed), thousandths(kSlowestSpeed), thousandths(kFastestSpeed));
  s.now = 0;
  s.halted = false;
  s.paused = false;
  Anchor();
  for (Timer* t : s.timers) {
    Unqueue(t);
    if (t->enabled_) t->due_ = t->interval_;
    Queue(t);
  }
  Reschedule();
}

Pacing Clock::pacing() { return S().pacing; }
double Clock::speed() { return static_cast<double>(S().speed) / kSpeedUnit; }

void Clock::SetPaused(bool on) {
  Scheduler& s = S();
  if (s.paused == on) return;
  s.paused = on;
  // The pause's real time is not game time to catch up.
  if (!on) Anchor();
  Reschedule();
}

bool Clock::Paused() { return S().paused; }

// The enabled timer due first by the limit (ties in creation order); a running one waits.
Timer* Clock::NextToFire(std::int64_t limit) {
  Scheduler& s = S();
  if (s.halted || s.paused) return nullptr;
  const auto first = FirstWaiting(s.queue);
  return first != s.queue.end() && (*first)->due_ <= limit ? *first : nullptr;
}

std::int64_t Clock::NextDue() {
  Scheduler& s = S();
  if (s.halted || s.paused) return kForever;
  const auto first = FirstWaiting(s.queue);
  return first != s.queue.end() ? (*first)->due_ : kForever;
}

void Clock::Fire(Timer* t) {
  // Due one interval on; a timer that was late (behind a blocking pause) is due one interval from
  // now, so it fires once, not once for every tick it missed.
  // The timer to fire is the first waiting one: it moves on to its next tick's place, past the
  // timers due before it.
  Scheduler& s = S();
  auto at = FirstWaiting(s.queue);
  t->due_ = Now() + t->interval_;
  for (auto next = at + 1; next != s.queue.end() && DueFirst{}(*next, t); ++at, ++next) *at = *next;
  *at = t;
  t->running_ = true;
  s.firing.push_back(t);
  if (t->OnTimer) Guard(t->OnTimer);
  const bool alive = s.firing.back() != nullptr;
  s.firing.pop_back();
  if (alive) t->running_ = false;
}

void Clock::Advance(std::int64_t ms) {
  Scheduler& s = S();
  // Once the program is ending, game time stands where it ended, however the steps that were
  // under way when it ended meant to go on; paused, it stands where the pause found it.
  if (s.halted || s.paused) return;
  const std::int64_t target = s.now + ms;
  while (Timer* t = NextToFire(target)) {
    s.now = std::max(s.now, t->due_);
    Fire(t);
  }
  if (!s.halted) s.now = std::max(s.now, target);
}

void Clock::Skip(std::int64_t ms) {
  S().now += ms;
  // The pause's own real time is not game time to catch up.
  if (S().pacing == Pacing::Paced) Anchor();
}

std::int64_t Clock::RealMicrosFor(std::int64_t ms) {
  return S().pacing == Pacing::Paced && ms > 0 ? MulDiv(ms, kMicrosPerMs * kSpeedUnit, S().speed) : 0;
}

std::int64_t Clock::PacedTarget() {
  Scheduler& s = S();
  const std::int64_t real = RealNanos();
  const std::int64_t realSince = std::max<std::int64_t>(0, real - s.anchorReal);
  std::int64_t target = s.anchorGame + MulDiv(realSince, s.speed, kNanosPerMs * kSpeedUnit);
  if (target - s.now > kHeldMs * s.speed / kSpeedUnit) {
    // Held up: game time goes on only until some timer would fire a second time; the rest of the
    // held time is dropped.
    for (const Timer* t : s.timers)
      if (Ticking(t) && !t->running_) target = std::min(target, std::max(t->due_, s.now) + t->interval_ - 1);
    s.anchorGame = target;
    s.anchorReal = real;
  }
  return target;
}

std::int64_t Clock::RealMicrosUntil(std::int64_t at) {
  const Scheduler& s = S();
  if (s.pacing != Pacing::Paced || at <= s.now) return 0;
  if (at == kForever) return kForever;
  const std::int64_t when =
      s.anchorReal + MulDiv(std::max<std::int64_t>(0, at - s.anchorGame), kNanosPerMs * kSpeedUnit, s.speed);
  return std::max<std::int64_t>(0, (when - RealNanos() + 999) / 1000);
}

void Clock::Pace(std::int64_t limit) {
  Scheduler& s = S();
  if (s.pacing == Pacing::Manual || s.paused) return;
  const std::int64_t frameEnd = RealNanos() + kFrameNanos;
  const auto runTo = [&](std::int64_t target) {
    // In steps, so that a long way does not hold the loop for more than a frame.
    while (s.now < target && !s.halted) {
      if (NextDue() > target) {
        s.now = target;  // nothing fires on the way
        return true;
      }
      Advance(std::min(kFastStepMs, target - s.now));
      if (RealNanos() >= frameEnd) return false;
    }
    return true;
  };
  if (s.pacing == Pacing::Fast) {
    if (limit != kForever) {
      runTo(limit);
      return;
    }
    // The message loop's own run: on until the frame is over, or nothing more can fire.
    while (!s.halted && NextDue() != kForever && RealNanos() < frameEnd) Advance(kFastStepMs);
    return;
  }
  while (!s.halted) {
    if (!runTo(std::min(PacedTarget(), limit)) || s.now >= limit) return;
    const std::int64_t wait = RealMicrosUntil(std::min(NextDue(), limit));
    if (wait == kForever || RealNanos() + wait * 1000 >= frameEnd) return;
    SleepReal(wait);
  }
}

void Clock::SleepReal(std::int64_t micros) {
  if (micros <= 0) return;
  if (S().realSleep)
    S().realSleep(micros);
  else
    QThread::usleep(static_cast<unsigned long>(micros));
}

void Clock::Halt() {
  S().halted = true;
  Reschedule();
}

bool Clock::Halted() { return S().halted; }

void Clock::Resume() {
  S().halted = false;
  S().paused = false;
  Anchor();
  Reschedule();
}

void Clock::SetDriven(bool on) {
  S().driven = on;
  Anchor();
  Reschedule();
}

void Clock::Rearm() { Reschedule(); }

void Clock::UseRealClock(std::function<std::int64_t()> nanos, std::function<void(std::int64_t)> sleepMicros) {
  S().realClock = std::move(nanos);
  S().realSleep = std::move(sleepMicros);
  Anchor();
}

void Clock::Reschedule() {
  Scheduler& s = S();
  if (s.driven || s.halted || s.paused || s.pacing == Pacing::Manual || !QCoreApplication::instance()) {
    if (s.wake) s.wake->stop();
    return;
  }
  if (!s.wake) {
    s.wake = new QTimer(QCoreApplication::instance());
    s.wake->setSingleShot(true);
    s.wake->setTimerType(Qt::PreciseTimer);
    QObject::connect(s.wake, &QTimer::timeout, [] {
      Clock::Pace();
      Clock::Reschedule();
    });
  }
  const std::int64_t next = NextDue();
  if (next == kForever) {
    s.wake->stop();
    return;
  }
  const std::int64_t wait = s.pacing == Pacing::Fast ? 0 : (RealMicrosUntil(next) + 999) / 1000;
  s.wake->start(static_cast<int>(std::min<std::int64_t>(wait, 1 << 30)));
}

}  // namespace ui

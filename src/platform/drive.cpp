#include "platform/drive.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <memory>

#include "platform/application.h"
#include "platform/session.h"
#include "platform/timer.h"

namespace ui {
namespace {

// With windows, the toolkit's queues (painting above all) get their turn once per screen frame;
// headless, only this often, to let go of what they hold.
constexpr std::int64_t kFrameNanos = 16'000'000;
constexpr std::int64_t kHeadlessNanos = 1'000'000'000;
// Headless, game time passes in steps of this much between looks at the real clock.
constexpr std::int64_t kHeadlessStepMs = 10 * 60 * 1000;

bool acting = false;  // a driver's step is being carried out

// Sets `acting` for a scope.
class Acting {
 public:
  explicit Acting(bool on) : saved_(acting) { acting = on; }
  ~Acting() { acting = saved_; }
  Acting(const Acting&) = delete;
  Acting& operator=(const Acting&) = delete;

 private:
  bool saved_;
};

// Swallows what the desk sends (mouse, keys, input method, close requests): a driven run takes its
// inputs from its driver's steps only. (The toolkit turns some of the hooks' events spontaneous on
// their way, such as a close box's request, so what comes during a step is the step's.)
class DeskFilter : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (acting || !e->spontaneous()) return QObject::eventFilter(watched, e);
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::InputMethod:
      case QEvent::Close:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd: return true;
      default: return QObject::eventFilter(watched, e);
    }
  }
};

Driver* driver = nullptr;
bool headless = false;
bool ranOut = false;
bool stopped = false;  // the end of the session stopped the driving
std::unique_ptr<DeskFilter> filter;
std::int64_t lastBreath = 0;
std::int64_t lastRepaint = 0;

// Gives the toolkit's queues their turn, once per `every`.
void Breathe(std::int64_t every) {
  const std::int64_t real = Clock::RealNanos();
  if (real - lastBreath < every) return;
  lastBreath = real;
  const Acting desk(false);
  ProcessEvents();
}

// Lets game time pass up to `at`; false when done() came first. Paused, game time stands still: the
// step is carried out where it stands (a replay then finds its input out of time).
bool RunTo(std::int64_t at, const std::function<bool()>& done) {
  while (Clock::Now() < at && !Clock::Paused()) {
    if (done() || Clock::Halted() || SessionEndAsked()) return false;
    if (headless || Clock::pacing() == Pacing::Manual) {
      Clock::Advance(std::min(at - Clock::Now(), kHeadlessStepMs));
      Breathe(headless ? kHeadlessNanos : kFrameNanos);
      continue;
    }
    Clock::Pace(at);
    Breathe(kFrameNanos);
    if (Clock::pacing() == Pacing::Paced && Clock::Now() < at && !done()) {
      const std::int64_t wait = Clock::RealMicrosUntil(std::min(Clock::NextDue(), at));
      Clock::SleepReal(std::min<std::int64_t>(wait, kFrameNanos / 1000));
    }
  }
  return !done();
}

}  // namespace

void SetDriver(Driver* d, bool withoutWindows) {
  driver = d;
  headless = withoutWindows;
  ranOut = false;
  stopped = false;
  Clock::SetDriven(d != nullptr);
  if (d && !filter && QCoreApplication::instance()) {
    filter = std::make_unique<DeskFilter>();
    QCoreApplication::instance()->installEventFilter(filter.get());
  } else if (!d && filter) {
    QCoreApplication::instance()->removeEventFilter(filter.get());
    filter.reset();
  }
}

bool Driven() { return driver != nullptr; }

bool DrivenWithoutWindows() { return driver && headless; }

bool DriverRanOut() { return ranOut; }

bool RepaintNow() {
  if (DrivenWithoutWindows()) return false;
  if (Clock::pacing() != Pacing::Fast) return true;
  const std::int64_t real = Clock::RealNanos();
  if (real - lastRepaint < kFrameNanos) return false;
  lastRepaint = real;
  return true;
}

void RunDriven(const std::function<bool()>& done) {
  while (driver && !ranOut && !stopped && !done()) {
    // A signal ends a driven run as it ends the player's: the steps of the end take the driver's
    // place (their inputs are given as the player's are).
    if (SessionEndAsked()) {
      const Acting act(true);
      if (!EndSessionStep()) stopped = true;
      continue;
    }
    std::optional<DriverStep> step = driver->next();
    if (!step) {
      ranOut = true;
      return;
    }
    if (!RunTo(step->at, done) || !step->act) continue;
    const Acting act(true);
    step->act();
  }
}

}  // namespace ui

#include "platform/session.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/dialogs.h"
#include "platform/drive.h"
#include "platform/form.h"
#include "platform/internal/access.h"
#include "platform/timer.h"

namespace ui {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
// How often the end looks again whether a modal window it asked to close has gone, and how long
// such a window may stay before the main window is asked behind it (a close that failed).
constexpr int kRecheckMs = 10;
constexpr std::int64_t kStaysOpenNanos = 300'000'000;

int signalPipe[2] = {-1, -1};
// The signal that came, for a driven run that has no message loop to read the pipe.
volatile std::sig_atomic_t endSignal = 0;
// The session ended (a signal, the session manager, the display), in this program.
bool sessionEnded = false;
std::function<int()> exitCodeWhenDisplayGone;

extern "C" void OnSignal(int signal) {
  const int saved = errno;
  endSignal = signal;
  const char byte = 1;
  // Nothing else is safe here; the GUI thread does the rest.
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = saved;
}

struct Ending {
  Form* main = nullptr;
  bool underWay = false;
  QPointer<QWidget> asked;  // the modal window last asked to close
  std::int64_t askedAt = 0;
  // A driven run: the end was asked (a signal, the session manager), the modal form last asked to
  // close, and whether the main window has been asked.
  bool drivenAsked = false;
  const Form* drivenModalAsked = nullptr;
  bool mainAsked = false;
};
Ending ending;

// One step of the end: the topmost modal window is asked to close, and once none is left the main
// window. A modal window's loop ends when the handler that opened it has returned, so the next
// step looks again a little later; one that stays open has failed to close, and the main window is
// asked behind it, which ends every loop.
void Step() {
  if (!ending.underWay) return;
  Form* main = ending.main;
  if (main && main->closed()) {
    ending.underWay = false;
    return;
  }
  if (QWidget* top = QApplication::activeModalWidget()) {
    const std::int64_t now = Clock::RealNanos();
    if (ending.asked != top) {
      ending.asked = top;
      ending.askedAt = now;
      top->close();
    } else if (now - ending.askedAt > kStaysOpenNanos) {
      ending.underWay = false;
      if (main) LayerAccess::closeRequested(*main, true);
      return;
    }
    QTimer::singleShot(kRecheckMs, Step);
    return;
  }
  ending.underWay = false;
  ending.asked = nullptr;
  if (main) LayerAccess::closeRequested(*main);
}

// The toolkit ends the program when the display breaks. No loop runs again, so every window is
// asked at once, the topmost modal one first; nobody can answer a box any more.
void DisplayGone() {
  Form* main = ending.main;
  if (!main || main->closed() || !qApp || QThread::currentThread() != qApp->thread()) return;
  sessionEnded = true;
  LoseDisplay();
  // A copy: each close takes its window off the list of modal windows.
  const std::vector<Form*> modal = ModalForms();  // NOLINT(performance-unnecessary-copy-initialization)
  for (auto f = modal.rbegin(); f != modal.rend() && !main->closed(); ++f)
    LayerAccess::closeRequested(**f, true);
  if (!main->closed()) LayerAccess::closeRequested(*main, true);
  // The toolkit's exit goes on with its own code unless the program has one to tell.
  if (exitCodeWhenDisplayGone)
    if (const int code = exitCodeWhenDisplayGone(); code != 0) {
      std::fflush(nullptr);
      std::_Exit(code);
    }
}

// The session manager's "die" reaches the program as the toolkit's quit event.
class QuitFilter : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == qApp && e->type() == QEvent::Quit) {
      EndSession();
      return true;
    }
    return QObject::eventFilter(watched, e);
  }
};

struct Watch {
  QuitFilter quit;
  CatchSignals caught;
};
Watch* watch = nullptr;

// The handlers the outermost CatchSignals replaced, and how many live.
struct sigaction previousActions[std::size(kSignals)] = {};
int catching = 0;
// What reads the pipe in the toolkit's loops, once the toolkit runs; it goes with the toolkit, or
// with the outermost CatchSignals.
QPointer<QSocketNotifier> notifier;

void ReadPipe() {
  char bytes[16];
  while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
  }
}

void WatchPipe() {
  if (notifier || catching == 0 || !qApp) return;
  notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier.data(), &QSocketNotifier::activated, [] {
    ReadPipe();
    EndSession();
  });
}

}  // namespace

CatchSignals::CatchSignals() {
  if (catching++ > 0) return;
  endSignal = 0;
  sessionEnded = false;
  if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error("cannot make the pipe that signals reach the program through");
  // Bytes of an earlier program's signals in this process are no signal of this one.
  ReadPipe();
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previousActions[i]);
  WatchPipe();
}

CatchSignals::~CatchSignals() {
  if (--catching > 0) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previousActions[i], nullptr);
  delete notifier.data();
  endSignal = 0;
  sessionEnded = false;
}

SessionEnd::SessionEnd(Form& mainForm) {
  if (watch) throw std::logic_error("the end of the session is watched already");
  ending = {};
  ending.main = &mainForm;
  watch = new Watch;
  WatchPipe();
  qApp->installEventFilter(&watch->quit);
  static const bool atExit = std::atexit(DisplayGone) == 0;
  (void)atExit;
  // A signal that came before the watch (the windows being made) ends the run once its loop runs.
  if (endSignal != 0 && notifier) QTimer::singleShot(0, [] { EndSession(); });
}

SessionEnd::~SessionEnd() {
  qApp->removeEventFilter(&watch->quit);
  delete watch;
  watch = nullptr;
  ending = {};
}

void EndSession() {
  sessionEnded = true;
  // A driven run carries the end out between its steps (EndSessionStep).
  if (Driven() && ending.main) {
    ending.drivenAsked = true;
    return;
  }
  if (ending.underWay) return;
  ending.underWay = true;
  ending.asked = nullptr;
  Step();
}

bool SessionEndAsked() { return ending.main && (endSignal != 0 || ending.drivenAsked); }

bool EndSessionStep() {
  Form* main = ending.main;
  if (!main || main->closed()) return false;
  if (OpenMessageBox()) return AnswerMessageBox();
  if (Form* top = ActiveModalForm()) {
    if (ending.drivenModalAsked != top) {
      ending.drivenModalAsked = top;
      LayerAccess::closeRequested(*top);
      return true;
    }
    // It stayed open (its close failed): the main window is asked behind it.
    if (ending.mainAsked) return false;
    ending.mainAsked = true;
    LayerAccess::closeRequested(*main, true);
    return true;
  }
  if (ending.mainAsked) return false;
  ending.mainAsked = true;
  LayerAccess::closeRequested(*main);
  return true;
}

bool SessionEnded() { return sessionEnded || endSignal != 0; }

int SessionEndSignal() { return endSignal; }

void SetExitCodeWhenDisplayGone(std::function<int()> code) { exitCodeWhenDisplayGone = std::move(code); }

}  // namespace ui

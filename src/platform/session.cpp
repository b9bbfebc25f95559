#include "platform/session.h"

#ifdef _WIN32
#include <windows.h>

#include <QAbstractNativeEventFilter>
#else
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#endif

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/dialogs.h"
#include "platform/drive.h"
#include "platform/form.h"
#include "platform/internal/access.h"
#include "platform/timer.h"

namespace ui {
namespace {

// How often the end looks again whether a modal window it asked to close has gone, and how long
// such a window may stay before the main window is asked behind it (a close that failed).
constexpr int kRecheckMs = 10;
constexpr std::int64_t kStaysOpenNanos = 300'000'000;

// The signal that came, for a driven run that has no message loop to hear it (set in a signal
// handler, or on Windows on the console's own thread).
std::atomic<int> endSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");
// The session ended (a signal, the session manager, the display), in this program.
bool sessionEnded = false;
std::function<int()> exitCodeWhenDisplayGone;

#ifdef _WIN32
// The console's events, as the signals of the same meaning: Ctrl+C and Ctrl+Break as SIGINT, the
// console's closing, the log-off and the shutdown as SIGTERM. The system calls the handler on a
// thread of its own, which hands the end to the GUI thread.
std::atomic<bool> watching{false};
// Set while no run is watched: the game of the last run is stored, or there was none.
HANDLE runOver = nullptr;
// The console's closing, the log-off and the shutdown end the process once the handler returns;
// the system allows it five seconds.
constexpr DWORD kStoreWaitMs = 4500;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  const bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  endSignal = interrupt ? SIGINT : SIGTERM;
  if (watching)
    QMetaObject::invokeMethod(
        qApp, [] { EndSession(); }, Qt::QueuedConnection);
  if (!interrupt && runOver) WaitForSingleObject(runOver, kStoreWaitMs);
  return TRUE;
}
#else
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int signalPipe[2] = {-1, -1};

extern "C" void OnSignal(int signal) {
  const int saved = errno;
  endSignal = signal;
  const char byte = 1;
  // Nothing else is safe here; the GUI thread does the rest.
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = saved;
}
#endif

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

// Every window asked at once, the topmost modal one first, where no loop will run again; nobody
// can answer a box any more. True when it asked.
bool EndAtOnce() {
  Form* main = ending.main;
  if (!main || main->closed() || !qApp || QThread::currentThread() != qApp->thread()) return false;
  sessionEnded = true;
  LoseDisplay();
  // A copy: each close takes its window off the list of modal windows.
  const std::vector<Form*> modal = ModalForms();  // NOLINT(performance-unnecessary-copy-initialization)
  for (auto f = modal.rbegin(); f != modal.rend() && !main->closed(); ++f)
    LayerAccess::closeRequested(**f, true);
  if (!main->closed()) LayerAccess::closeRequested(*main, true);
  return true;
}

// The toolkit ends the program when the display breaks.
void DisplayGone() {
  if (!EndAtOnce()) return;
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

#ifdef _WIN32
// The end of a Windows session: the process is ended once every window has answered WM_ENDSESSION,
// so the game is stored before the answer, at once.
class WindowsSessionFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
    if (type != "windows_generic_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_ENDSESSION || !msg->wParam) return false;
    sessionEnded = true;
    EndAtOnce();
    *result = 0;
    return true;
  }
};
#endif

struct Watch {
#ifdef _WIN32
  WindowsSessionFilter windowsSession;
#endif
  QuitFilter quit;
  CatchSignals caught;
};
Watch* watch = nullptr;

// How many CatchSignals live.
int catching = 0;
#ifndef _WIN32
// The handlers the outermost CatchSignals replaced.
struct sigaction previousActions[std::size(kSignals)] = {};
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
#endif

}  // namespace

CatchSignals::CatchSignals() {
  if (catching++ > 0) return;
  endSignal = 0;
  sessionEnded = false;
#ifdef _WIN32
  if (!runOver) runOver = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
#else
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
#endif
}

CatchSignals::~CatchSignals() {
  if (--catching > 0) return;
#ifdef _WIN32
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
#else
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previousActions[i], nullptr);
  delete notifier.data();
#endif
  endSignal = 0;
  sessionEnded = false;
}

SessionEnd::SessionEnd(Form& mainForm) {
  if (watch) throw std::logic_error("the end of the session is watched already");
  ending = {};
  ending.main = &mainForm;
  watch = new Watch;
#ifdef _WIN32
  qApp->installNativeEventFilter(&watch->windowsSession);
  ResetEvent(runOver);
  watching = true;
  const bool heard = true;
#else
  WatchPipe();
  const bool heard = notifier;
#endif
  qApp->installEventFilter(&watch->quit);
  static const bool atExit = std::atexit(DisplayGone) == 0;
  (void)atExit;
  // A signal that came before the watch (the windows being made) ends the run once its loop runs.
  if (endSignal != 0 && heard) QTimer::singleShot(0, [] { EndSession(); });
}

SessionEnd::~SessionEnd() {
#ifdef _WIN32
  watching = false;
  qApp->removeNativeEventFilter(&watch->windowsSession);
  SetEvent(runOver);
#endif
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

std::string SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
#ifdef SIGHUP
    case SIGHUP: return "SIGHUP";
#endif
    default: return "signal " + std::to_string(signal);
  }
}

}  // namespace ui

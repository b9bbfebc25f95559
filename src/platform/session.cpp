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
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/dialogs.h"
#include "platform/drive.h"
#include "platform/form.h"
#include "platform/internal/access.h"

namespace ui {
namespace {

// How often the end looks again whether a modal window it asked to close has gone.
constexpr int kRecheckMs = 10;

// The signal that came, for a driven run that has no message loop to hear it (set in a signal
// handler, or on Windows on the console's own thread).
std::atomic<int> endSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");
// The session ended (a signal, the session manager), kept once the run is over.
bool sessionEnded = false;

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
constexpr int kSignals[] = {SIGTERM, SIGHUP};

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
  // A driven run: the end was asked (a signal, the session manager), the modal form last asked to
  // close, and whether the main window has been asked.
  bool drivenAsked = false;
  const Form* drivenModalAsked = nullptr;
  bool mainAsked = false;
};
Ending ending;

// One step of the end: the topmost modal window is asked to close, and once none is left the main
// window. A modal window's loop ends when the handler that opened it has returned, so the next
// step looks again a little later.
void Step() {
  if (!ending.underWay) return;
  if (!ending.main || ending.main->closed()) {
    ending.underWay = false;
    return;
  }
  if (QWidget* top = QApplication::activeModalWidget()) {
    if (ending.asked != top) {
      ending.asked = top;
      top->close();
    }
    QTimer::singleShot(kRecheckMs, Step);
    return;
  }
  // Asked once: a main window that stays open (its store failed and said so) stays open.
  ending.underWay = false;
  ending.asked = nullptr;
  LayerAccess::closeRequested(*ending.main);
}

// Every window asked at once, the topmost modal one first, where no loop will run again; nobody
// can answer a box any more.
void EndAtOnce() {
  Form* main = ending.main;
  if (!main || main->closed() || !qApp || QThread::currentThread() != qApp->thread()) return;
  LoseDisplay();
  // A copy: each close takes its window off the list of modal windows.
  const std::vector<Form*> modal = ModalForms();  // NOLINT(performance-unnecessary-copy-initialization)
  for (auto f = modal.rbegin(); f != modal.rend() && !main->closed(); ++f)
    LayerAccess::closeRequested(**f, true);
  if (!main->closed()) LayerAccess::closeRequested(*main, true);
}

// The toolkit ends the program when the display breaks.
void DisplayGone() { EndAtOnce(); }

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
#else
  std::unique_ptr<QSocketNotifier> notifier;
#endif
  QuitFilter quit;
  CatchSignals caught;
};
Watch* watch = nullptr;

#ifndef _WIN32
// The handlers the outermost CatchSignals replaced.
struct sigaction previousActions[std::size(kSignals)] = {};
#endif
// How many CatchSignals live.
int catching = 0;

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
  char bytes[16];
  while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
  }
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previousActions[i]);
#endif
}

CatchSignals::~CatchSignals() {
  if (--catching > 0) return;
#ifdef _WIN32
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
#else
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previousActions[i], nullptr);
#endif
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
  // A console event that came before the watch began.
  if (endSignal != 0) QTimer::singleShot(0, [] { EndSession(); });
#else
  watch->notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(watch->notifier.get(), &QSocketNotifier::activated, [] {
    char bytes[16];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    EndSession();
  });
#endif
  qApp->installEventFilter(&watch->quit);
  static const bool atExit = std::atexit(DisplayGone) == 0;
  (void)atExit;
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
  // A driven run carries the end out between its steps (EndSessionStep).
  sessionEnded = true;
  if (Driven()) {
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
    // Asked once: a modal window that stays open ends the driving.
    if (ending.drivenModalAsked == top) return false;
    ending.drivenModalAsked = top;
    LayerAccess::closeRequested(*top);
    return true;
  }
  if (ending.mainAsked) return false;
  ending.mainAsked = true;
  LayerAccess::closeRequested(*main);
  return true;
}

bool SessionEnded() { return sessionEnded || endSignal != 0; }

int SessionEndSignal() { return endSignal; }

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

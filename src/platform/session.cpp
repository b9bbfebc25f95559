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
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/internal/access.h"

namespace ui {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};
// How often the end looks again whether a modal window it asked to close has gone.
constexpr int kRecheckMs = 10;

int signalPipe[2] = {-1, -1};

extern "C" void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // Nothing else is safe here; the GUI thread does the rest.
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = saved;
}

struct Ending {
  Form* main = nullptr;
  bool underWay = false;
  QPointer<QWidget> asked;  // the modal window last asked to close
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

// The toolkit ends the program when the display breaks. No loop runs again, so every window is
// asked at once, the topmost modal one first; nobody can answer a box any more.
void DisplayGone() {
  Form* main = ending.main;
  if (!main || main->closed() || !qApp || QThread::currentThread() != qApp->thread()) return;
  LoseDisplay();
  // A copy: each close takes its window off the list of modal windows.
  const std::vector<Form*> modal = ModalForms();  // NOLINT(performance-unnecessary-copy-initialization)
  for (auto f = modal.rbegin(); f != modal.rend() && !main->closed(); ++f)
    LayerAccess::closeRequested(**f, true);
  if (!main->closed()) LayerAccess::closeRequested(*main, true);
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
  std::unique_ptr<QSocketNotifier> notifier;
  QuitFilter quit;
  struct sigaction previous[std::size(kSignals)] = {};
};
Watch* watch = nullptr;

}  // namespace

SessionEnd::SessionEnd(Form& mainForm) {
  if (watch) throw std::logic_error("the end of the session is watched already");
  ending = {};
  ending.main = &mainForm;
  watch = new Watch;
  if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error("cannot make the pipe that signals reach the program through");
  watch->notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(watch->notifier.get(), &QSocketNotifier::activated, [] {
    char bytes[16];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    EndSession();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &watch->previous[i]);
  qApp->installEventFilter(&watch->quit);
  static const bool atExit = std::atexit(DisplayGone) == 0;
  (void)atExit;
}

SessionEnd::~SessionEnd() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &watch->previous[i], nullptr);
  qApp->removeEventFilter(&watch->quit);
  delete watch;
  watch = nullptr;
  ending = {};
}

void EndSession() {
  if (ending.underWay) return;
  ending.underWay = true;
  ending.asked = nullptr;
  Step();
}

}  // namespace ui

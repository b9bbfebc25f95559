#include "platform/dialogs.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "platform/drive.h"
#include "platform/internal/inputgate.h"
#include "platform/internal/qtsupport.h"
#include "platform/session.h"
#include "platform/timer.h"

namespace ui {
namespace {

std::string title;
bool testMode = false;
DialogRecord record;
std::function<void()> hook;
int openBoxes = 0;
bool noDisplay = false;

std::vector<OpenBox*> drivenBoxes;

void RunHook() {
  if (hook) {
    auto h = hook;
    h();
  }
}

// Counts the box as open while it is up.
struct Open {
  Open() { ++openBoxes; }
  ~Open() { --openBoxes; }
  Open(const Open&) = delete;
  Open& operator=(const Open&) = delete;
};

// Nobody answers a box any more: the display has gone, or the session has ended.
bool NobodyAnswers() { return noDisplay || SessionEnded(); }

// What a window manager's frame takes from a box's caption bar besides the caption: the window
// menu's icon, the buttons (openbox draws four whatever a box asks for) and their margins.
constexpr int kFrameControlsWidth = 200;

// A message box as it is shown, wide enough for the manager's caption bar to show its caption
// beside the frame's controls: a box as narrow as its text ("終わりです" makes one about 110
// pixels wide) showed the caption under openbox as "…".
std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, const QString& text) {
  auto box = std::make_unique<QMessageBox>(icon, FromGame(title), text, QMessageBox::Ok);
  auto* grid = qobject_cast<QGridLayout*>(box->layout());
  if (grid) {
    const int width = QFontMetrics(box->font()).horizontalAdvance(box->windowTitle()) + kFrameControlsWidth;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  return box;
}

// Shows a box and waits until the player (or the driver of a driven run) answers it; timers keep
// firing meanwhile. Once nobody answers, a message box's text goes to the error output (an error
// box's is there already) and it counts as answered at once, as the player's OK would, so that a recording of
// the run holds the answer its replay will meet.
void ShowBox(QMessageBox::Icon icon, const QString& text, bool error, const std::string& raw) {
  if (NobodyAnswers()) {
    if (!error)
      std::fprintf(stderr, "%s: %s\n", FromGame(title).toStdString().c_str(), text.toStdString().c_str());
    const InputGate answer(InputKind::Answer, nullptr, nullptr);
    return;
  }
  if (Driven()) {
    OpenBox box{error, raw, false};
    drivenBoxes.push_back(&box);
    struct Close {
      ~Close() { drivenBoxes.pop_back(); }
    } close;
    // With windows the box is shown while the driver makes up its mind; only the driver answers.
    std::unique_ptr<QMessageBox> shown;
    if (!DrivenWithoutWindows()) {
      shown = MakeBox(icon, text);
      shown->show();
    }
    RunDriven([&box] { return box.answered || Clock::Halted(); });
    return;
  }
  const std::unique_ptr<QMessageBox> box = MakeBox(icon, text);
  Clock::Rearm();
  box->exec();
  const InputGate answer(InputKind::Answer, nullptr, nullptr);
}

}  // namespace

void SetApplicationTitle(const std::string& sjis) { title = sjis; }
const std::string& ApplicationTitle() { return title; }

void ShowMessage(const std::string& sjis) {
  const Open open;
  if (testMode && !NobodyAnswers()) {
    record.messages.push_back(sjis);
    record.captions.push_back(title);
    RunHook();
    return;
  }
  ShowBox(QMessageBox::NoIcon, FromGame(sjis), false, sjis);
}

void ShowErrorBox(const std::string& utf8Message) {
  const Open open;
  if (testMode && !NobodyAnswers()) {
    record.errors.push_back(utf8Message);
    record.captions.push_back(title);
    RunHook();
    return;
  }
  // The error goes to the error output as well, so that a run from a terminal or a log keeps it
  // after the box is gone (and where nobody answers a box, it is all there is).
  std::fprintf(stderr, "rako: %s\n", utf8Message.c_str());
  ShowBox(QMessageBox::Critical, QString::fromStdString(utf8Message), true, utf8Message);
}

const OpenBox* OpenMessageBox() { return drivenBoxes.empty() ? nullptr : drivenBoxes.back(); }

bool AnswerMessageBox() {
  if (drivenBoxes.empty() || drivenBoxes.back()->answered) return false;
  const InputGate answer(InputKind::Answer, nullptr, nullptr);
  if (answer) drivenBoxes.back()->answered = true;
  return true;
}

bool BoxOpen() { return openBoxes > 0; }

void LoseDisplay() { noDisplay = true; }

void Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowErrorBox(e.what());
  }
}

void SetDialogTestMode(bool on) { testMode = on; }
bool DialogTestMode() { return testMode; }
DialogRecord& Dialogs() { return record; }
void SetDialogHook(std::function<void()> h) { hook = std::move(h); }

}  // namespace ui

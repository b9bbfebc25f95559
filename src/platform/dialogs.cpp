#include "platform/dialogs.h"

#include <QMessageBox>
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

// Shows a box and waits until the player (or the driver of a driven run) answers it; timers keep
// firing meanwhile. Once nobody answers, a message box's text goes to the error output (an error
// box's is there already) and it counts as answered at once, as the player's OK would, so that a recording of
// the run holds the answer its replay will meet.
void ShowBox(QMessageBox::Icon icon, const QString& text, bool error, const std::string& raw) {
  if (NobodyAnswers()) {
    if (!error)
      std::fprintf(stderr, "%s: %s\n", FromSjis(title).toStdString().c_str(), text.toStdString().c_str());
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
      shown = std::make_unique<QMessageBox>(icon, FromSjis(title), text, QMessageBox::Ok);
      shown->show();
    }
    RunDriven([&box] { return box.answered || Clock::Halted(); });
    return;
  }
  QMessageBox box(icon, FromSjis(title), text, QMessageBox::Ok);
  Clock::Rearm();
  box.exec();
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
  ShowBox(QMessageBox::NoIcon, FromSjis(sjis), false, sjis);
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

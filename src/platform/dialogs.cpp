#include "platform/dialogs.h"

#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "platform/drive.h"
#include "platform/internal/inputgate.h"
#include "platform/internal/qtsupport.h"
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

// Shows a box and waits until the player (or the driver of a driven run) answers it; timers keep
// firing meanwhile.
void ShowBox(QMessageBox::Icon icon, const QString& text, bool error, const std::string& raw) {
  if (Driven()) {
    OpenBox box{error, raw, false};
    drivenBoxes.push_back(&box);
    struct Close {
      ~Close() { drivenBoxes.pop_back(); }
    } close;
    // With windows the box is shown while the driver makes up its mind; only the driver answers.
    std::unique_ptr<QMessageBox> shown;
    if (!DrivenWithoutWindows()) {
      shown = std::make_unique<QMessageBox>(icon, FromGame(title), text, QMessageBox::Ok);
      shown->show();
    }
    RunDriven([&box] { return box.answered || Clock::Halted(); });
    return;
  }
  if (noDisplay) {
    std::fprintf(stderr, "%s: %s\n", FromGame(title).toStdString().c_str(), text.toStdString().c_str());
    return;
  }
  QMessageBox box(icon, FromGame(title), text, QMessageBox::Ok);
  Clock::Rearm();
  box.exec();
  const InputGate answer(InputKind::Answer, nullptr, nullptr);
}

}  // namespace

void SetApplicationTitle(const std::string& sjis) { title = sjis; }
const std::string& ApplicationTitle() { return title; }

void ShowMessage(const std::string& sjis) {
  const Open open;
  if (testMode) {
    record.messages.push_back(sjis);
    record.captions.push_back(title);
    RunHook();
    return;
  }
  ShowBox(QMessageBox::NoIcon, FromGame(sjis), false, sjis);
}

void ShowErrorBox(const std::string& utf8Message) {
  const Open open;
  if (testMode) {
    record.errors.push_back(utf8Message);
    record.captions.push_back(title);
    RunHook();
    return;
  }
  // The error goes to the error output as well, so that a run from a terminal or a log keeps it
  // after the box is gone (without a display the box itself is printed there).
  if (!noDisplay) std::fprintf(stderr, "rako: %s\n", utf8Message.c_str());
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

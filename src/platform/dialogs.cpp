#include "platform/dialogs.h"

#include <QMessageBox>
#include <cstdio>
#include <exception>

#include "platform/internal/qtsupport.h"

namespace ui {
namespace {

std::string title;
bool testMode = false;
DialogRecord record;
std::function<void()> hook;
int openBoxes = 0;
bool noDisplay = false;

void RunHook() {
  if (hook) {
    auto h = hook;
    h();
  }
}

// Shows a box and waits until it is answered.
void Run(QMessageBox::Icon icon, const QString& text) {
  if (noDisplay) {
    std::fprintf(stderr, "%s: %s\n", FromSjis(title).toStdString().c_str(), text.toStdString().c_str());
    return;
  }
  QMessageBox box(icon, FromSjis(title), text, QMessageBox::Ok);
  box.exec();
}

// Counts the box as open while it is up.
struct Open {
  Open() { ++openBoxes; }
  ~Open() { --openBoxes; }
  Open(const Open&) = delete;
  Open& operator=(const Open&) = delete;
};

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
  Run(QMessageBox::NoIcon, FromSjis(sjis));
}

void ShowErrorBox(const std::string& utf8Message) {
  const Open open;
  if (testMode) {
    record.errors.push_back(utf8Message);
    record.captions.push_back(title);
    RunHook();
    return;
  }
  Run(QMessageBox::Critical, QString::fromStdString(utf8Message));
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

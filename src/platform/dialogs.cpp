#include "platform/dialogs.h"

#include <QMessageBox>
#include <exception>

#include "platform/internal/qtsupport.h"

namespace ui {
namespace {

std::string title;
bool testMode = false;
DialogRecord record;
std::function<void()> hook;

void RunHook() {
  if (hook) {
    auto h = hook;
    h();
  }
}

}  // namespace

void SetApplicationTitle(const std::string& sjis) { title = sjis; }
const std::string& ApplicationTitle() { return title; }

void ShowMessage(const std::string& sjis) {
  if (testMode) {
    record.messages.push_back(sjis);
    record.captions.push_back(title);
    RunHook();
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, FromSjis(title), FromSjis(sjis), QMessageBox::Ok);
  box.exec();
}

void ShowErrorBox(const std::string& utf8Message) {
  if (testMode) {
    record.errors.push_back(utf8Message);
    record.captions.push_back(title);
    RunHook();
    return;
  }
  QMessageBox box(QMessageBox::Critical, FromSjis(title), QString::fromStdString(utf8Message),
                  QMessageBox::Ok);
  box.exec();
}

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

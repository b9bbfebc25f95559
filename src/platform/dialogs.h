// The modal message box, the standard error box, and the guard that every event runs inside.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

// The application title: the caption of message and error boxes (Shift_JIS).
void SetApplicationTitle(const std::string& sjis);
const std::string& ApplicationTitle();

// Shows a Shift_JIS text in a modal box with an OK button and waits until the player closes it.
// Timers keep firing while it is open.
void ShowMessage(const std::string& sjis);

// Shows the standard error box: caption the application title, the failure's message (UTF-8);
// the message also goes to the error output as "rako: message".
void ShowErrorBox(const std::string& utf8Message);

// A message or error box is open: the windows behind it take no input.
bool BoxOpen();

// The display has gone (the window system ended with the session): from now on a box's text goes
// to the standard error, as there is nobody to answer it. So it does once the session has ended
// (platform/session.h): a box then counts as answered at once.
void LoseDisplay();

// A message or error box that is open in a driven run (a replay, the autoplay), which answers it.
struct OpenBox {
  bool error = false;  // the standard error box, else a message box
  std::string text;    // Shift_JIS for a message, UTF-8 for an error
  bool answered = false;
};
// The box open now, innermost first; none.
const OpenBox* OpenMessageBox();
// Answers the open box as the player's OK does; false when no box is open.
bool AnswerMessageBox();

// Runs an event handler. A failure that leaves it is shown in the error box; the program goes on.
void Guard(const std::function<void()>& handler);

// Test mode: boxes are answered at once and recorded. While a box is "open" the hook runs, so a
// test can let time pass behind it.
struct DialogRecord {
  std::vector<std::string> messages;  // Shift_JIS texts of message boxes, in order
  std::vector<std::string> errors;    // UTF-8 messages of error boxes, in order
  std::vector<std::string> captions;  // the caption of every box, in order
};
void SetDialogTestMode(bool on);
bool DialogTestMode();
DialogRecord& Dialogs();
void SetDialogHook(std::function<void()> hook);

}  // namespace ui

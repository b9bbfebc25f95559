// The end of the session: SIGTERM, SIGHUP, the session manager's last word (its "die") and the
// display going away. Each ends the program as the player's own close requests would: every window
// is asked to close as its close box asks, the topmost modal window first (a message box is
// dismissed, the missile test closes as its close box closes it, the title screen quits), and the
// main window last, whose own rules decide what is stored.
//
// A signal handler only writes a byte to a pipe; the GUI thread reads it in its loop and does the
// work there. When the display breaks, the toolkit ends the program from inside the loop; what the
// windows' close requests do then runs at that exit, with boxes written to the standard error.
#pragma once

namespace ui {

class Form;

class SessionEnd {
 public:
  // Watches for the end while it lives: the signal handlers, the session manager, the display.
  explicit SessionEnd(Form& mainForm);
  ~SessionEnd();
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;
};

// Ends the session as described above; what a signal sets going once the GUI thread sees it.
void EndSession();

}  // namespace ui

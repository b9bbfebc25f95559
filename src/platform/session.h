// Departs: the end of the session lost the game played since the last save.
// The end of the session: SIGTERM, SIGHUP, the session manager's last word (its "die") and the
// display going away. Each ends the program as the player's own close requests would: every window
// is asked to close as its close box asks, the topmost modal window first (a message box is
// dismissed, the missile test closes as its close box closes it, the title screen quits), and the
// main window last, whose own rules decide what is stored.
//
// A signal handler only notes the signal and writes a byte to a pipe; the GUI thread reads it in its loop and
// does the work there. When the display breaks, the toolkit ends the program from inside the loop; what the
// windows' close requests do then runs at that exit, with boxes written to the standard error.
#pragma once

namespace ui {

class Form;

// While one lives, SIGTERM and SIGHUP are caught: the signal is noted for the end of the session
// instead of killing the process. A SessionEnd catches them while it watches; the program catches
// them from before its first window until its last run is over, so that a signal between two runs
// of a driven program (the autoplay starting again) ends it too. The outermost one forgets the
// signals of any program before it in the process.
class CatchSignals {
 public:
  CatchSignals();
  ~CatchSignals();
  CatchSignals(const CatchSignals&) = delete;
  CatchSignals& operator=(const CatchSignals&) = delete;
};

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

// A driven run (a replay, the autoplay) has no message loop that would hear the end: it looks
// here between its steps, and carries the end out itself, a step at a time, the same way: the
// open message box answered, the topmost modal window asked to close as its close box asks, then
// the main window. Each of them once: what stays open (a store that failed and said so) ends the
// driving where it stands.
bool SessionEndAsked();
// One such step; false when none is left to take.
bool EndSessionStep();

// Whether the session ended the last run (a signal or the session manager's "die"), and the
// signal that did (SIGTERM, SIGHUP; 0 for none); kept once the run is over, until the next starts.
bool SessionEnded();
int SessionEndSignal();

}  // namespace ui

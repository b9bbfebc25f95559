// Departs: the end of the session lost the game played since the last save.
// The end of the session: SIGTERM, SIGHUP, SIGINT (Ctrl+C in a terminal), the session manager's
// last word (its "die") and the display going away. Each ends the program as the player's own
// close requests would: every window is asked to close as its close box asks, the topmost modal
// window first (a message box is dismissed, the missile test closes as its close box closes it,
// the title screen quits), and the main window last, whose own rules decide what is stored.
//
// Once the end has begun nobody is left to answer: a box that would open says its text on the
// error output instead and counts as answered, and a main window whose closing fails (a save on a
// full disk, in a vanished folder) closes all the same, its failure said there. A modal window
// that stays open once asked is passed over: the main window is asked behind it. So the program
// always ends, within a moment; what its exit code says of the store is start-up's to tell.
//
// A signal handler only notes the signal and writes a byte to a pipe; the GUI thread reads it in
// its loop (any loop: also a box shown before the windows exist, such as a second copy's) and does
// the work there. When the display breaks, the toolkit ends the program from inside the loop; what
// the windows' close requests do then runs at that exit.
#pragma once

#include <functional>
#include <string>

namespace ui {

class Form;

// While one lives, SIGTERM, SIGHUP and SIGINT are caught (on Windows the console's events: Ctrl+C
// and Ctrl+Break as SIGINT, its closing, the log-off and the shutdown as SIGTERM; the end of a
// Windows session is WM_ENDSESSION, which a SessionEnd hears and answers once the game is stored):
// the signal is noted for the end of the session instead of killing the process. A SessionEnd
// catches them while it watches; the program catches them from before its first window until its
// last run is over, so that a signal between two runs of a driven program (the autoplay starting
// again) ends it too. The outermost one forgets the signals and the end of any program before it
// in the process, and again when it goes.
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
// Without a main window (a box before the windows exist) the open boxes are dismissed.
void EndSession();

// A driven run (a replay, the autoplay) has no message loop that would hear the end: it looks
// here between its steps, and carries the end out itself, a step at a time, the same way: the
// topmost modal window asked to close as its close box asks (once; should it stay, the main window
// is asked behind it), then the main window.
bool SessionEndAsked();
// One such step; false when none is left to take.
bool EndSessionStep();

// Whether the session has ended in this program (a signal, the session manager's "die", the
// display gone), and the signal that ended it (SIGTERM, SIGHUP, SIGINT; 0 for none); kept until
// the program's outermost CatchSignals goes.
bool SessionEnded();
int SessionEndSignal();

// The exit code of a program that the toolkit ends itself once the display has gone: asked after
// the windows have closed; 0 keeps the toolkit's own code.
void SetExitCodeWhenDisplayGone(std::function<int()> code);

// A signal's name for the messages ("SIGTERM"); "signal N" for one without.
std::string SignalName(int signal);

}  // namespace ui

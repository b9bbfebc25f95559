// The program's windows: one list of them, in creation order, that start-up, the tests' fixture,
// the screenshot test and the tools make them from.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Form;
}

// The program's windows, each made once, in the order of the list in windows.cpp: the raising
// screen first (the main window; its set-up runs now), the title screen, the picture window, the
// missile test (whose set-up runs now), and the list of the controls. They live until the program ends and
// are destroyed last first. The global window pointers (Form1 ...) observe them while they live. A new window
// is a row of that list; start-up, the test fixture and the screenshot test take every row.
class ProgramWindows {
 public:
  ProgramWindows();
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  // The windows in creation order.
  const std::vector<ui::Form*>& forms() const { return forms_; }

  // The program starts again in the same process: each window, in creation order, returns to
  // what its making left, as if it were made anew.
  void restart();

 private:
  std::vector<std::unique_ptr<ui::Form>> owned_;
  std::vector<ui::Form*> forms_;
};

// The windows' names in creation order (raising, title, picture, missiletest, help): the names of
// their folders under src/screens/, of their reviewed screenshots and of scripts/update-golden's
// arguments.
std::vector<std::string> ProgramWindowNames();

// Program start: the application, the four windows in order, the message loop.
#pragma once

#include <memory>

class TForm1;
class TForm2;
class TForm3;
class TForm5;

int RunProgram(int argc, char** argv);

// The program's four windows, each made once: the raising screen first (the main window; its
// set-up runs now), the title screen, the picture window, the missile test (whose set-up runs
// now). They live until the program ends and are destroyed last first. The global window
// pointers (Form1 ...) observe them while they live.
class ProgramWindows {
 public:
  ProgramWindows();
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

 private:
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm3> form3_;
  std::unique_ptr<TForm5> form5_;
};

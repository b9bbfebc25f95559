// The gate every input passes on its way into a component (the layer's own files only): it stamps
// the input with the game time and shows it to the observer before the handler runs, and once the
// handler is done it lets the timers that came due meanwhile fire (behind a blocking pause), so
// that an input always meets the timers as they stand at its game time. Once the program is ending
// (the main window has closed) no input is taken.
#pragma once

#include <string>

#include "platform/input.h"

namespace ui {

class Control;
class Form;

class InputGate {
 public:
  InputGate(InputKind kind, const Form* form, const Control* control, int value = 0, int extra = 0,
            std::string text = {});
  ~InputGate();
  InputGate(const InputGate&) = delete;
  InputGate& operator=(const InputGate&) = delete;

  // The input was taken: its handler may run.
  explicit operator bool() const { return taken_; }

 private:
  bool taken_ = false;
};

}  // namespace ui

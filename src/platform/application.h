// The application: the Qt application object, the program's options, the message loop.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QApplication;

namespace ui {

class Form;

struct Options {
  std::optional<std::uint64_t> seed;  // --seed N: a reproducible run
  bool fast = false;                  // --fast: the virtual clock, as fast as the machine goes
};

// Reads the program's own options; an unknown option or a bad number is an error.
Options ParseOptions(const std::vector<std::string>& args, std::string& error);

class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const Options& options() const { return options_; }
  // Non-empty when the command line could not be read.
  const std::string& optionError() const { return optionError_; }

  // Remembers a window; at the end of the run each window's OnDestroy runs, in creation order.
  void addForm(Form& form);
  // Shows the main window, activates it, and runs the message loop until it closes.
  int run(Form& mainForm);

 private:
  std::unique_ptr<QApplication> owned_;
  Options options_;
  std::string optionError_;
  std::vector<Form*> forms_;
};

// Sets up what every run needs: font substitutions, the CP932 codec check.
void PrepareToolkit();

// Delivers the events waiting in the toolkit's queues (posted events, layouts, activation), as the
// message loop would between two of its passes (tests and tools that run without the loop).
void ProcessEvents();

}  // namespace ui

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

// What a run asks of the layer: the options of the command line that the layer applies (its
// table of options, app/options.cpp, writes them here, and start-up hands the struct on whole).
struct Options {
  std::optional<std::uint64_t> seed;  // --seed N: a fixed seed, a reproducible run
  double speed = 1;                   // --speed N: game time per real time, 0.25 to 1000
  bool fast = false;                  // --fast: game time as fast as the machine goes
  bool headless = false;              // --headless: no window system (offscreen), no sound device
  bool mute = false;                  // --mute: no sound device, whatever the volume
  int volume = 100;                   // --volume N: the cues' loudness, 0 to 100; 0: no sound device
  std::optional<int> scale;           // --scale N: every window drawn at N; none: the toolkit's own
  std::string dir;                    // --dir DIR: the game's files and the save; empty: the program folder
};

class Application {
 public:
  // Starts the toolkit with the arguments it reads itself (after the program's name), at the
  // options' scale, and gives every window the program's icon.
  Application(const std::string& programName, const std::vector<std::string>& toolkitArgs,
              const Options& options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const Options& options() const { return options_; }
  // Whether a window the program shows can be seen: not on the offscreen or minimal platform,
  // where a modal box would wait for ever.
  bool showsWindows() const;

  // Remembers a window; at the end of the run each window's OnDestroy runs, in creation order.
  void addForm(Form& form);
  // Shows the main window, activates it, and runs the message loop until it closes; in a driven
  // run (a replay, the autoplay) the driver's steps take the loop's place. Then each window's
  // OnDestroy runs. Run again with a new main window, the program starts again in the process.
  int run(Form& mainForm);

 private:
  // The toolkit keeps argc and argv for its whole life.
  std::vector<std::string> args_;
  std::vector<char*> argv_;
  int argc_ = 0;
  std::unique_ptr<QApplication> owned_;
  Options options_;
  std::vector<Form*> forms_;
};

// Sets up what every run needs: font substitutions, the CP932 codec check.
void PrepareToolkit();

// Delivers the events waiting in the toolkit's queues (posted events, layouts, activation), as the
// message loop would between two of its passes (tests and tools that run without the loop).
void ProcessEvents();

}  // namespace ui

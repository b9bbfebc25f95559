// The program's command line: one table of options, read before the toolkit starts, so that
// --help and --version answer at once and need no display. Every option, its argument, what it
// does and which options it may not be combined with is a row of the table in options.cpp; the
// help text and README's table are made from the same rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The whole-number factors --scale takes.
inline constexpr int kLowestScale = 1;
inline constexpr int kHighestScale = 4;

struct CommandLine {
  bool help = false;     // --help: print the table and end
  bool version = false;  // --version: print the version and end

  std::optional<std::uint64_t> seed;       // --seed N: a reproducible run
  bool fast = false;                       // --fast: game time as fast as the machine goes
  int speed = 1;                           // --speed N: game time N times real time
  bool headless = false;                   // --headless: no window system, no sound device
  bool mute = false;                       // --mute: no sound device
  std::string record;                      // --record FILE: where the run's inputs are written
  std::string replay;                      // --replay FILE: the recorded run to play again
  std::optional<std::int64_t> autoplayMs;  // --autoplay HOURS: the random player's game time
  std::optional<int> scale;                // --scale N: every window drawn N times its size
  std::optional<std::string> dir;          // --dir DIR: the game's files and the save in DIR

  // Arguments the toolkit reads itself (-platform NAME), passed on to it unchanged.
  std::vector<std::string> toolkitArgs;
};

// Reads the arguments after the program's name. On an unknown option, a bad value or a refused
// combination, returns nothing and sets error to a message that names it.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The help text: usage, then every option of the table with its argument and what it does, then
// the combinations that are refused.
std::string HelpText();

// "rako VERSION", the version the build was made from.
std::string VersionText();

// The program's command line: one table of options, read before the toolkit starts, so that
// --help and --version answer at once and need no display. Every option, its argument, what it
// does and which options it may not be combined with is a row of the table in options.cpp; the
// help text and README's table are made from the same rows.
//
// A new option is a field (in ui::Options when the layer applies it, else in CommandLine) and a
// row of the table that names the field; the help text, the tests' list of options and README's
// table follow from the row.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/application.h"

// The whole-number factors --scale takes.
inline constexpr int kLowestScale = 1;
inline constexpr int kHighestScale = 4;

struct CommandLine {
  bool help = false;     // --help: print the table and end
  bool version = false;  // --version: print the version and end

  // The options the layer applies (--seed, --speed, --fast, --headless, --mute, --scale, --dir),
  // handed to ui::Application as they are read.
  ui::Options run;

  std::string record;                      // --record FILE: where the run's inputs are written
  std::string replay;                      // --replay FILE: the recorded run to play again
  std::optional<std::int64_t> autoplayMs;  // --autoplay HOURS: the random player's game time

  // Arguments the toolkit reads itself (-platform NAME), passed on to it unchanged.
  std::vector<std::string> toolkitArgs;
};

// One option of the table.
struct Option {
  const char* name;      // "--seed"
  const char* argument;  // the argument's name in the help text ("N"), or none for a flag
  const char* help;
  // Takes the argument (empty for a flag) into the command line; returns an error message, or
  // nothing when the value is good.
  std::string (*take)(CommandLine& line, const std::string& value);
};

// The options, in the order the help text lists them.
std::span<const Option> OptionTable();

// The option of the table with this name ("--seed"), or none.
const Option* FindOption(const std::string& name);

// Reads the arguments after the program's name. On an unknown option, a bad value or a refused
// combination, returns nothing and sets error to a message that names it.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The help text: usage, then every option of the table with its argument and what it does, then
// the combinations that are refused.
std::string HelpText();

// "rako VERSION", the version the build was made from.
std::string VersionText();

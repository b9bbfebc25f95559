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
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/language.h"

// The program's exit codes; what each says is a row of the table the help text, the manual page
// and README show (ExitCodeTable). Where more than one holds, the highest is the one given.
enum ExitCode : int {
  kExitAsAsked = 0,     // the program ended as asked
  kExitWentWrong = 1,   // the run went wrong
  kExitNothingRun = 2,  // nothing was run: a bad command line, settings file or start
  kExitNotStored = 3,   // the game was not stored: the save at the end failed
};

struct ExitCodeRow {
  ExitCode code;
  const char* text;  // what it means, by its Japanese (the catalogs translate it)
};
std::span<const ExitCodeRow> ExitCodeTable();

// The whole-number factors --scale takes.
inline constexpr int kLowestScale = 1;
inline constexpr int kHighestScale = 4;
// The percentages --volume takes.
inline constexpr int kLowestVolume = 0;
inline constexpr int kHighestVolume = 100;

struct CommandLine {
  bool help = false;     // --help: print the table and end
  bool version = false;  // --version: print the version and end

  // The options the layer applies (--seed, --speed, --fast, --headless, --volume, --mute, --scale,
  // --dir),
  // handed to ui::Application as they are read.
  ui::Options run;

  std::string record;                      // --record FILE: where the run's inputs are written
  std::string replay;                      // --replay FILE: the recorded run to play again
  std::optional<std::int64_t> autoplayMs;  // --autoplay HOURS: the random player's game time
  std::optional<ui::Language> lang;        // --lang CODE: the language the game speaks

  // Arguments the toolkit reads itself (-platform NAME), passed on to it unchanged.
  std::vector<std::string> toolkitArgs;
};

// One option of the table.
struct Option {
  const char* name;      // "--seed"
  const char* argument;  // the argument's name in the help text ("N"), or none for a flag
  const char* help;      // what it does, by its Japanese (the catalogs translate it)
  // Takes the argument (empty for a flag) into the command line; returns an error message, or
  // nothing when the value is good.
  std::string (*take)(CommandLine& line, const std::string& value);
};

// The options, in the order the help text lists them.
std::span<const Option> OptionTable();

// The option of the table with this name ("--seed"), or none.
const Option* FindOption(const std::string& name);

// Whether the two options (in either order) cannot be given together.
bool RefusedTogether(const std::string& one, const std::string& other);

// The language a --lang value names (a code of the table: "ja", "en", "fr"); nothing for any other.
std::optional<ui::Language> LanguageNamed(const std::string& value);

// The language of the run: --lang where given; else the settings' language where one is set; else
// the desktop's, from the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not
// empty (DesktopLanguage). getenv is the variables' source.
// The language of a desktop's language variable: the first of the table whose code starts it
// ("fr_FR.UTF-8": fr); Japanese for C (with any codeset, C.UTF-8), POSIX or none set, as the game
// always spoke; for a language the table has no row for, the row that stands for other desktops
// (English).
ui::Language DesktopLanguage(const std::string& value);

ui::Language ChooseLanguage(const std::optional<std::string>& option,
                            const std::optional<std::string>& settings,
                            const std::function<const char*(const char*)>& getenv);

// The --lang value among the arguments, read before they are (an error message is worded in the
// language of the run); nothing when none is given.
std::optional<std::string> LanguageArgument(const std::vector<std::string>& args);

// Reads the arguments after the program's name. On an unknown option, a bad value or a refused
// combination, returns nothing and sets error to a message that names it.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The help text, in the language of the run: usage, then every option of the table with its
// argument and what it does, the combinations that are refused, the settings file with an example,
// and the exit codes.
std::string HelpText();

// The manual page rako(6) in the man macros, in the language of the run: the same options,
// combinations and settings file as the help text, word for word, with the files, the environment
// and the exit codes.
std::string ManualPage();

// "rako VERSION", the version the build was made from.
std::string VersionText();

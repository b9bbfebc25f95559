// What the program says of itself: the help text of --help, the manual page rako(6), and the table of
// the exit codes they and README show. All in the language of the run, made from the tables of
// the options (app/options.h), the settings and the raising screen's keys.
#pragma once

#include <span>
#include <string>

#include "app/options.h"

struct ExitCodeRow {
  ExitCode code;
  const char* text;  // what it means, by its Japanese (the catalogs translate it)
};
std::span<const ExitCodeRow> ExitCodeTable();

// What the game is, in the language of the run: in a few words (the help text's second line, the
// manual page's name line, the menu entry's comment, the metainfo's and the package's summary),
// and in a paragraph (the first of the manual page's description, of README, of the metainfo's
// and the package's description). README, the metainfo and the package are held to these.
std::string GameSummary();
std::string GameDescription();

// The help text, in the language of the run: usage, then every option of the table with its
// argument and what it does, the combinations that are refused, the settings file with an example,
// and the exit codes.
std::string HelpText();

// The manual page rako(6) in the man macros, in the language of the run: the same options,
// combinations and settings file as the help text, word for word, with the files, the environment
// and the exit codes.
std::string ManualPage();

// What went wrong with the game's files in this program: the save that failed, and the data files
// that could not be loaded. The windowed game shows each in the error box and plays on; start-up
// reads them for the program's exit code, and a driven run (a replay, the autoplay) goes no
// further than the first, since nobody at the desk could mend it.
#pragma once

#include <string>

struct FileFailures {
  // The message of the last save, when it failed (the stored game is then the one before it,
  // whole); empty once a save has gone through.
  std::string save;
  // The message of the first data file that could not be loaded (a continue whose save file is
  // missing is no such failure: the game has none before its first closing).
  std::string data;
};

const FileFailures& GameFileFailures();

// Notes a save that failed with this message, or (empty) one that went through.
void NoteSave(const std::string& failure);
// Notes a data file that could not be loaded; the first one is kept.
void NoteDataFileFailure(const std::string& failure);
// A new program in this process starts with none.
void ForgetFileFailures();

// The program folder: the folder of the running executable. Every file the game reads or writes is
// this folder plus a fixed name (or a name from a data file).
#pragma once

#include <string>

namespace ui {

// The program folder, ending in '/'. Found from the executable itself, never the working directory.
const std::string& ProgramDir();

// Overrides the program folder (tests).
void SetProgramDir(const std::string& dir);

// Program folder + a file name held as Shift_JIS bytes; the result is a UTF-8 path.
std::string ProgramPath(const std::string& sjisName);

}  // namespace ui

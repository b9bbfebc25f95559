// The process's command line and environment as the game reads and sets them. On Windows, where
// the desktop's language is not among the variables, LANG stands for the language the system shows
// the player ("ja_JP", "en_US") when it is not set.
#pragma once

#include <string>
#include <vector>

namespace ui {

// The program's arguments after its name, in UTF-8: on Windows read from the system's own
// command line (main's are in the system's code page). There a program started from a console
// writes its output into that console, as a console program would (a windowed program has
// none of its own), and the console's Ctrl+C reaches it.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// A variable's value, or null when it is not set (UTF-8 on Windows).
const char* GetEnv(const char* name);
// Sets a variable for this process and what it starts; UnsetEnv removes it.
void SetEnv(const char* name, const char* value);
void UnsetEnv(const char* name);

}  // namespace ui

// The program folder: the folder of the running executable, or, for a game installed in Debian's
// layout for games, the folder the install put its files in. Every file the game reads is this
// folder plus a fixed name (or a name from a data file). The save folder holds the one file it
// writes: the program folder too, except for an installed game, which keeps its save in the
// player's data folder, and under --dir, which names both.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace ui {

// The program folder, ending in '/'. Found from the executable itself, never the working directory.
const std::string& ProgramDir();

// The program folder of an executable in exeDir. installedFiles is where the build's install puts
// the game's files, relative to the executable's folder: empty where they sit beside it (the build
// folder, the folder layout), "../share/games/rako" for /usr/games/rako. That folder is the program
// folder when it holds the installed marker; otherwise (the build folder of such a build) exeDir is.
std::string ProgramDirOf(const std::string& exeDir, const std::string& installedFiles);

// Overrides the program folder (tests, --dir).
void SetProgramDir(const std::string& dir);

// Program folder + a file name held as Shift_JIS bytes; the result is a UTF-8 path.
std::string ProgramPath(const std::string& sjisName);

// Departs: a picture name from a data file cannot lead out of the program folder.
// The UTF-8 path of a picture file in the program folder, named by Shift_JIS bytes: a fixed name or
// one that a data file gives (a visitor's cg, a picture row's file). Such names are relative to the
// program folder and stay in it: an absolute name, or one whose ".." leads out of the folder, raises
// ui::LoadError before anything is opened. A link placed inside the folder is followed; the check is
// on the name alone. Data written on Windows works: '\' separates folders as '/' does, and a folder
// or file whose exact name is missing is matched without regard to case, the first match in name
// order (a folder's names are read once and kept up to date as the folder changes). A name that
// matches nothing gives the exact path, whose loading then fails as usual. A name that holds a NUL
// byte names no file: it is refused too (a path ends at its first NUL).
std::string PicturePath(const std::string& sjisName);

// How many times the look-up without regard to case has read a folder's names (tests, benchmarks).
std::size_t FolderReadings();

// A picture name (Shift_JIS) as the messages show it: decoded, and quoted as every message quotes
// what comes from a file (Shown: a line's worth, a NUL byte shown as \0).
std::string PictureName(const std::string& sjisName);

// The file the install writes into the program folder: its presence marks an installed game.
inline constexpr const char* kInstalledMarker = "installed";

// The save folder, ending in '/': the folder SetSaveDir named; else, when the program folder holds
// the installed marker, the player's data folder (PlayerDataDir), made when missing; else the
// program folder. On Windows the program folder only while the player may make files in it (a
// folder under Program Files is not the player's): otherwise the player's data folder too.
// Asked once for each program folder.
std::string SaveDir();

// Keeps the save in this folder (--dir); empty: the save folder as above.
void SetSaveDir(const std::string& dir);

// Save folder + a file name held as Shift_JIS bytes; the result is a UTF-8 path.
std::string SavePath(const std::string& sjisName);

// The game's folder among the player's data: $XDG_DATA_HOME/rako/, else $HOME/.local/share/rako/
// (a relative or empty XDG_DATA_HOME counts as not set; without HOME, the account's home). On
// Windows the player's local application data, %LOCALAPPDATA%\rako\, whatever the arguments.
std::string PlayerDataDir(const char* xdgDataHome, const char* home);

// The game's folder among the player's settings: $XDG_CONFIG_HOME/rako/, else $HOME/.config/rako/
// (an XDG_CONFIG_HOME that is relative or empty counts as not set; without HOME, the account's
// home). The game only reads there; it never makes the folder. On Windows the player's roaming
// application data, %APPDATA%\rako\, whatever the arguments.
std::string PlayerConfigDir(const char* xdgConfigHome, const char* home);

// A UTF-8 path for the standard library's files, and back: on Windows its narrow strings are the
// system's code page, not UTF-8.
std::filesystem::path FilePath(const std::string& utf8);
std::string Utf8Path(const std::filesystem::path& path);

}  // namespace ui

// Shared helpers for the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Switches the layer into test mode: answered dialogs, a virtual clock, the program folder of the build.
void EnterTestMode();

// A fresh empty folder under the test's temporary area; removed at exit.
std::string MakeTempDir();

// Writes bytes to a file (throws on failure).
void WriteFile(const std::string& path, const std::string& bytes);

// Sets a file's modification time to `seconds` after 1970 (throws on failure): a file written by a
// test is as new as can be, and the layer keeps what it made from a file only once it has settled.
void SetModifiedTime(const std::string& path, std::int64_t seconds);

// Reads a whole file; empty when it does not exist.
std::string ReadFile(const std::string& path);

// Lets the toolkit's loop run (real time, for what arrives from outside: a signal through its pipe)
// until done() holds or a second has passed; tells whether it holds.
bool ProcessEventsUntil(const std::function<bool()>& done);

// How a test makes the save fail as a player's disk can: a folder in the save file's place (holding
// the file "kept"), or the whole save folder gone; or not at all.
enum class SaveFault { None, FolderInItsPlace, FolderGone };
void BreakTheSave(SaveFault fault, const std::string& saveFolder, const std::string& saveName);

// A main window closed inside a real modal loop ends every loop of the toolkit, and the toolkit
// lets none start again until its main loop has run: this runs it for a moment, as the program's
// next start in the process does, so that a later test's modal loops run.
void LetLoopsRunAgain();

// A fresh program folder holding copies of the build's data files (each other language's in its
// folder: en/, fr/),
// pictures and sounds (but no save file), so a test can write its own mydata.dat.
std::string MakeProgramCopy();
// True when a text in the game's bytes holds a character of Japanese writing: kana, kanji, the
// full-width forms or Japanese punctuation (a "▼" or a “quote” is not).
bool HoldsJapanese(const std::string& bytes);

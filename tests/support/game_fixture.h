// A fixture that makes the program's windows as start-up does, in test mode: dialogs are
// answered and recorded, timers run on the virtual clock, and the generator has a fixed seed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "game/cues.h"
#include "game/datafiles.h"
#include "game/state.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/language.h"
#include "platform/timer.h"
#include "screens/missiletest/form5.h"
#include "screens/picture/form3.h"
#include "screens/raising/form1.h"
#include "screens/title/form2.h"
#include "screens/windows.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Points the program folder at a fresh copy of the build's (no save file), so the test may
  // write mydata.dat; with coordinateSheets the sprite sheets tell every pixel's place. Every
  // test starts with such a copy.
  void UseProgramCopy(bool coordinateSheets = false);
  // Makes the program's windows in start-up order (the raising screen's set-up runs now).
  void CreateWindows();
  // The program starts again in the same process, as start-up does after an ending: the game
  // state afresh, the seed, and the windows returned to their start.
  void RestartWindows();
  // Starts a new game under a name from the title screen, as the player does.
  void StartNewGame(const std::string& sjisName);
  // A new game with no visitor to come in the middle of a test.
  void StartQuietGame();
  // Points the program folder at one holding only the given cues' files, or every cue's file but
  // one, so that a cue is heard only if it is one of them.
  static void OnlyCues(std::initializer_list<Cue> cues);
  static void AllCuesBut(Cue cue);
  // Runs the action, telling whether it opened a cue (only the folder's files can be).
  static bool HearsCue(const std::function<void()>& action);
  // Lets ms of game time pass on the virtual clock.
  static void Advance(std::int64_t ms) { ui::Clock::Advance(ms); }

  // Where the program folder points during this test.
  std::string programDir_;

 private:
  std::unique_ptr<ProgramWindows> windows_;
};

// Expects no text the window shows (its caption, and each component's caption or text, tooltip,
// name for a screen reader and list entries) to hold Japanese writing; a failure names the window
// and the component.
void ExpectNoJapanese(const ui::Form& form, const char* window);

// The texts, in UTF-8, that another language of the table shows where this one shows its own:
// every program text in each other language's words (the Japanese included) where they differ
// from this language's, and every text of the other languages' data files likewise; only texts
// with a letter in them, and of at least six bytes (a word such as "Mal" may be part of another).
// Reads every language's data files, and leaves the tables as this language's.
std::set<std::string> ForeignTexts(ui::Language language);

// Expects no text the window shows to hold one of the foreign texts; a failure names the window,
// the component and the text.
void ExpectOnlyItsLanguage(const ui::Form& form, const char* window, const std::set<std::string>& foreign);

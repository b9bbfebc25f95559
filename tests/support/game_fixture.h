// A fixture that makes the program's windows as start-up does, in test mode: dialogs are
// answered and recorded, timers run on the virtual clock, and the generator has a fixed seed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "game/cues.h"
#include "game/state.h"
#include "platform/dialogs.h"
#include "platform/form.h"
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

// Expects no text the window shows (its caption, and each component's caption or text, tooltip
// and list entries) to hold Japanese writing; a failure names the window and the component.
void ExpectNoJapanese(const ui::Form& form, const char* window);

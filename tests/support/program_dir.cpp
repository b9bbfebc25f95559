/*
 * Resets the game state around each test and points the program folder at an empty one.
 */
#include "support/program_dir.h"

#include "game/state.h"
#include "platform/files.h"
#include "support/fixtures.h"

void EmptyProgramDirTest::SetUp() {
  ResetProgramState();
  dir_ = MakeTempDir();
  ui::SetProgramDir(dir_);
}

void EmptyProgramDirTest::TearDown() {
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
  ResetProgramState();
}

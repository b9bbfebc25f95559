// A fixture for the game's own tests: a fresh empty program folder and the game state as at
// program start.
#pragma once

#include <gtest/gtest.h>

#include <string>

// A test whose program folder is a fresh empty folder, with the game state as at program start.
class EmptyProgramDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string dir_;
};

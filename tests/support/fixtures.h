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

// Reads a whole file; empty when it does not exist.
std::string ReadFile(const std::string& path);

// A short PCM WAV file: 8-bit mono, a few samples.
std::string TinyWav();

// A fresh program folder holding copies of the build's data files, pictures and sounds (but no
// save file), so a test can write its own mydata.dat.
std::string MakeProgramCopy();

// Writes a BMP picture whose pixel at (x, y) has the colour colour(x, y), as 0x00BBGGRR (ui::Rgb).
void WritePicture(const std::string& path, int width, int height,
                  const std::function<std::uint32_t(int, int)>& colour);

// Writes the three sprite sheets into a folder as pictures whose every pixel tells where it is:
// the pixel at (x, y) has the colour CoordinateColour(x, y). A copy from a sheet then shows
// exactly which source pixels it took.
void WriteCoordinateSheets(const std::string& dir);
std::uint32_t CoordinateColour(int x, int y);

#include <gtest/gtest.h>

// A test whose program folder is a fresh empty folder, with the game state as at program start.
class EmptyProgramDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string dir_;
};

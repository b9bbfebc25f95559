// Pictures in tests: fixture pictures written pixel by pixel, the sheets whose pixels tell their
// own place, and comparisons of what a window or an image shows with a file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/form.h"

// Writes a 24-bit BMP whose pixel at (x, y) has the colour colour(x, y) (a layer colour, 0xBBGGRR).
void WritePicture(const std::string& path, int width, int height,
                  const std::function<std::uint32_t(int, int)>& colour);

// Writes the three sprite sheets into a folder as pictures whose every pixel tells where it is:
// the pixel at (x, y) has the colour CoordinateColour(x, y). A copy from a sheet then shows
// exactly which source pixels it took.
void WriteCoordinateSheets(const std::string& dir);
std::uint32_t CoordinateColour(int x, int y);

// Whether a picture on screen is the picture of a file: same size, every pixel the same.
testing::AssertionResult ShowsFile(const ui::Bitmap& shown, const std::string& utf8Path);

// Grabs the window and compares it pixel for pixel with its reviewed image tests/golden/NAME.png
// (under a Qt release other than the reviewed images', the pictures pixel for pixel, the rest
// within what that release draws otherwise).
// With RAKO_UPDATE_GOLDEN set (scripts/update-golden) it replaces the reviewed image instead. On
// a mismatch it writes the image got and a difference image (differing pixels in red) into the
// build's tests/golden-out/ and names them.
testing::AssertionResult MatchesGolden(const ui::Form& form, const std::string& name);

// The window's grab, changed by `alter` (its pixels as 0xRRGGBB, row by row), held to its reviewed
// image as the screenshot test holds it under a Qt release other than the reviewed images' own.
using Alteration = std::function<void(std::vector<std::uint32_t>& pixels, int width)>;
testing::AssertionResult MatchesGoldenUnderAnotherRelease(const ui::Form& form, const std::string& name,
                                                          const Alteration& alter);

// The sprite sheets and the pictures under them, which the raising screen and the missile test
// copy their frames from; and the game's own constants that several raising-screen files read.
#pragma once

#include <string>

#include "platform/image.h"

// The sheets ship beside the program. A sheet that cannot be loaded is reported in the error box
// and the image stays empty: copies from it then draw nothing, and the game goes on.
inline constexpr const char* kSceneSheetFile = "sheet_scene.bmp";      // 600 x 180, six cells
inline constexpr const char* kMissileSheetFile = "sheet_missile.bmp";  // 256 x 896, 2 x 7 cells
inline constexpr const char* kTestSheetFile = "sheet_test.bmp";        // 1280 x 128, ten cells

void LoadSheet(ui::Image& image, const std::string& fileName);

// Loads an optional picture for an image to draw its sheet cell over: a missing file leaves the
// image blank; a file that exists but cannot be read is reported.
void LoadUnderlay(ui::Image& image, const std::string& fileName);

// The runaway countdown starts from 0:04:59 (hours are never shown).
inline constexpr int kCountdownStartMinutes = 4;
inline constexpr int kCountdownStartSeconds = 59;

// The condition display's pace: 600 ms, and 100 ms from a runaway until research stops one.
inline constexpr int kDisplayIntervalMs = 600;
inline constexpr int kRunawayDisplayIntervalMs = 100;

// Launch and explosion last this many display ticks each; the ending runs on the last one.
inline constexpr int kPhaseTicks = 51;

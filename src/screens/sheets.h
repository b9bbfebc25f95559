// The sprite sheets and the pictures under them, which the raising screen and the missile test
// copy their frames from.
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

// The rules of her feelings, shown by the feelings item: the feeling that leads one of two groups
// of her stats (the group is drawn at random), its picture file, her name as the title and her
// monologue.
#pragma once

#include <string>

#include "game/state.h"

namespace rules {

struct Feelings {
  std::string pictureFile;  // in the program folder
  std::string title;        // Shift_JIS
  std::string monologue;    // Shift_JIS
};

// One draw from 0 to 1 picks the group: 0 star, crazy, justice; 1 heart, cool, ikuji.
Feelings DrawFeelings(const trako& r);

}  // namespace rules

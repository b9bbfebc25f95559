// The rules of the item effects (the effect kinds of game/itemkinds.h): what an item does to the
// game record, and the line that says so. Most kinds move one stat or a fixed group of stats; the red-power
// kinds also raise evil, the シシ-power kinds also raise frustration. Three kinds change the course of the
// game: 23 starts a runaway, 49 makes her human, 53 ends the raising.
#pragma once

#include <cstdint>
#include <string>

#include "game/state.h"

namespace rules {

// The course an effect takes beyond the record.
enum class Course {
  stats,    // the stats have changed, nothing more
  runaway,  // kind 23: a runaway has started; the countdown picture shows
  human,    // kind 49: she is human now; the condition word tells so until the display's next tick
  end,      // kind 53: the raising ends; nothing has changed yet
};

struct Effect {
  std::string line;  // the result line (Shift_JIS); empty for kinds 23 and 53
  Course course = Course::stats;
};

// Applies an effect kind (IsEffectKind) with the item's amount to the record (kind 49 also puts
// phaseTicks back to 0). Any other kind changes nothing and says nothing.
Effect ApplyItemEffect(trako& r, int kind, int amount, std::int32_t& phaseTicks);

}  // namespace rules

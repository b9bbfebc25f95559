// The rules of the missile's condition: its evaluation every five seconds from the derived values
// as last shown and from evil and frustration, and the condition display's tick, which picks the
// word and the missile sheet's cell, pulses the runaway, launch and explosion, and plays the two
// phases through to the ending.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/int32.h"
#include "game/rules/status_rules.h"
#include "game/state.h"

namespace rules {

// Launch and explosion last this many display ticks each; the ending runs on the last one.
inline constexpr int kPhaseTicks = 51;

// The derived values as the labels show them (the evaluation reads them back from there).
struct Shown {
  Int32 precision;
  Int32 health;
  Int32 mind;
};

// One evaluation: may set the record's condition, drawing for a runaway and for an illness.
// evilMaximum and frustrationMaximum are the maxima of the gauges of aku and zasetu. True when a
// runaway starts here: the countdown picture then shows (the countdown goes on from the values
// it holds).
bool EvaluateCondition(trako& r, Int32 evilMaximum, Int32 frustrationMaximum, const Shown& shown,
                       ExperienceTerms terms);

// A cell of the missile sheet (two columns, seven rows), copied this much smaller on each side.
struct Cell {
  int column;
  int row;
  int inset;
  bool operator==(const Cell&) const = default;
};

// What one tick of the condition display shows.
struct Display {
  const std::string* word = nullptr;  // feel_l's caption; none in the ended condition
  bool runawayLook = false;           // the research button turns into a red "停止", the pace 100 ms
  std::optional<Cell> cell;           // the cell shown in her portrait
  bool ending = false;                // the explosion's last tick: the ending runs now
};

// One display tick: flips animFrame, counts the launch and explosion ticks in phaseTicks and moves
// the record's condition on from launch to explosion to ended.
Display DisplayTick(trako& r, std::int32_t& animFrame, std::int32_t& phaseTicks);

}  // namespace rules

// The rules of the status refresh: the bounds of the thirteen gauge stats, the four derived values
// (strength, precision, health, mind), the level byte, and the experience terms behind them.
// The derived values exist only as the captions the refresh writes; whoever needs one reads it
// back from its label, not from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/int32.h"
#include "game/state.h"

namespace rules {

// The thirteen gauge stats, in the order the refresh gives them to their gauges and bounds them.
inline constexpr std::size_t kGaugeStats = 13;
inline constexpr std::array<Int32 trako::*, kGaugeStats> kGaugeStatOrder = {
    &trako::hp,    &trako::nakayosi, &trako::crazy, &trako::uran, &trako::cool,
    &trako::heart, &trako::friend_,  &trako::picsy, &trako::star, &trako::justice,
    &trako::ikuji, &trako::aku,      &trako::zasetu};
// One number for each gauge stat, in that order.
using GaugeNumbers = std::array<Int32, kGaugeStats>;

// expBase and expBaseTenth.
struct ExperienceTerms {
  Int32 base;
  Int32 tenth;
};

// The experience terms of an exp: exp + 100, and a tenth of that.
ExperienceTerms TermsOf(Int32 exp);

// The level byte of an exp, as the refresh sets it.
std::uint8_t LevelOf(Int32 exp);

// What one refresh shows.
struct Status {
  Int32 exp;            // exp_l: never bounded
  GaugeNumbers gauges;  // each gauge's progress: the stat before it was bounded
  Int32 strength;       // tuyosa
  Int32 precision;      // seimitu
  Int32 health;         // helth
  Int32 mind;           // mind
  std::uint8_t level;   // lv_l
};

// The refresh: bounds each gauge stat of the record to its gauge's maximum and then to 0, computes
// the derived values from the bounded stats and the experience terms given (those of the previous
// tick), and sets the level byte.
Status RefreshStatus(trako& r, const GaugeNumbers& maxima, ExperienceTerms terms);

}  // namespace rules
